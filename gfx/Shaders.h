#pragma once
// The game's shader bodies (the version line comes from GlProgram). They use nothing beyond GLSL ES
// 3.00: explicit attribute and output locations, no geometry stages, no double precision.

namespace df::shaders {

// Meshes: attribute 0 position, 1 normal, 2 uv, 3 colour.
extern const char* const kMeshVertex;
// Toon shading: a light/shadow ramp around "_RampThreshold" softened by "_RampSmooth", the shadow
// side tinted by "_SColor", "_Color" times "_MainTex" times the vertex colour.
extern const char* const kToonFragment;
// The same colours without light, for flat materials (lines, highlights, icons).
extern const char* const kUnlitFragment;

// The interface: positions already in screen pixels, a texture or glyph atlas and a colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace df::shaders
