#pragma once
// The fluid drawn as lit sphere impostors: one camera-facing quad per active particle, in its emitter
// renderer's colour, with per-pixel depth so the liquid sits inside moulds and cups correctly.

#include <vector>

#include "engine/core/Math.h"
#include "gfx/GlProgram.h"
#include "gfx/ScenePass.h"

namespace df {

class FluidParticleRenderer;

class GlFluid {
  public:
    GlFluid() = default;
    ~GlFluid();
    GlFluid(const GlFluid&) = delete;
    GlFluid& operator=(const GlFluid&) = delete;

    bool Init();
    // The enabled fluid renderers of the scene; once per frame.
    void Collect();
    void Draw(const ScenePassContext& context, RenderStats& stats);

  private:
    struct Vertex {
        Vec3 center;
        Vec2 corner;  // -1..1 across the quad
        float radius;
        Color color;
    };

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<const FluidParticleRenderer*> renderers_;
    std::vector<Vec4> particles_;  // kept between frames so drawing does not allocate
    std::vector<Vertex> vertices_;
};

}  // namespace df
