#pragma once
// The key light's shadow map: once per frame the shadow casters near the main camera are drawn into a
// depth texture from the light's side, fitted around them, and the toon shader samples it with a
// filtered comparison over a small grid, so every object on the table stands on a soft shadow.

#include <vector>

#include "engine/core/Math.h"
#include "gfx/GlProgram.h"

namespace df {

class Camera;
class MeshRenderer;
struct GlMesh;
struct RenderStats;

struct ShadowCaster {
    const MeshRenderer* renderer;
    const GlMesh* mesh;
    Mat4 model;
    Bounds bounds;  // world
};

// What the lit shaders need to sample the map.
struct ShadowState {
    bool active = false;
    Mat4 worldToMap{1.0f};  // world position to map uv (xy) and depth (z), all in 0..1
    unsigned texture = 0;
    float extent = 1;      // the part of the texture drawn this frame, in uv from the corner
    float filterStep = 0;  // between two taps of the filter, in uv
    float reach = 0;       // half the filter's width, in scene units
    float depthScale = 0;  // map depth per scene unit along the light
    // The map depths of the casters' nearest and farthest points: nothing nearer the light than the
    // first can be in their shadow.
    float castersNear = 0, castersFar = 1;
    Vec3 toLight{0, 1, 0};
    float strength = 1;
};

class GlShadows {
  public:
    // Pixels each way at most; a frame draws into as much of it as its soft edges need.
    static constexpr int kSize = 1024;
    // Pieces larger than this (the room, the table, the cloth) receive shadows but cast none.
    static constexpr float kMaxCasterSize = 7.0f;
    // Nor do crumbs smaller than the shadow's soft edge (sprinkles, chips): the filter spreads their
    // shadow thinner than can be seen, and each would be a draw call of its own.
    static constexpr float kMinCasterSize = 0.24f;

    GlShadows() = default;
    ~GlShadows();
    GlShadows(const GlShadows&) = delete;
    GlShadows& operator=(const GlShadows&) = delete;

    bool Init();
    // Fits the map around the casters that `view` sees within the shadow distance and draws them;
    // inactive (no map) when there is no light direction or nothing to cast.
    const ShadowState& Render(const std::vector<ShadowCaster>& casters, const Camera* view, const Vec3& toLight,
                              float strength, RenderStats& stats);
    const ShadowState& state() const { return state_; }

    // Whether a renderer is drawn into the map at all (its flag, its size).
    static bool Casts(const MeshRenderer& renderer, const Bounds& worldBounds);

  private:
    GlProgram depth_;
    unsigned fbo_ = 0, texture_ = 0;
    ShadowState state_;
    std::vector<const ShadowCaster*> chosen_;
};

}  // namespace df
