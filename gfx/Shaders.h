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

// Lines and particles: world-space vertices built each frame facing the camera. Particles are soft
// round sprites; lines take their material's colour and texture.
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;

// The interface: positions already in screen pixels, a texture or glyph atlas and a colour.
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace df::shaders
