#pragma once
// The fluid drawn as one smooth surface (screen-space fluid): each camera first draws the particles
// of the liquids it sees as sphere impostors into a depth texture of its own (and their emitter's
// colour beside it), smooths that depth with a depth-aware blur that joins neighbouring drops but
// keeps the liquid's edge against what lies behind, and then shades the smoothed surface with normals
// taken from the depth: the emitter's colour, a soft light, a wet highlight and a brighter rim. The
// surface writes its depth, so mould walls and dividers in front of it hide it as they hide anything.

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
    // The drops a camera sees, their depth smoothed, in the liquid's own targets: before the camera's
    // own picture is begun, since a tiled renderer would otherwise store and reload that picture.
    // True when there is a surface to composite (and the framebuffer binding has changed).
    bool Prepare(const ScenePassContext& context, RenderStats& stats);
    // The prepared surface shaded into the camera's picture, depth-tested against it.
    void Composite(const ScenePassContext& context, RenderStats& stats);

  private:
    struct Vertex {
        Vec3 center;
        Vec2 corner;  // -1..1 across the quad
        float radius;
        Color color;
    };
    // A framebuffer with a depth texture and, for the particle pass, a colour texture.
    struct Surface {
        unsigned fbo = 0, depth = 0, color = 0;
    };
    bool BuildPrograms();
    void Resize(int width, int height);
    void Release();
    void Fullscreen(GlProgram& program);

    GlProgram particles_, blur_, shade_;
    unsigned vao_ = 0, vbo_ = 0, emptyVao_ = 0;
    Surface drops_, across_, smooth_;
    int width_ = 0, height_ = 0;
    bool ready_ = false;
    bool failed_ = false;  // the programs did not build (logged); no liquid is drawn
    struct {
        int x0, y0, x1, y1;
    } rect_{};  // worked on, in viewport pixels
    Vec2 depthTerms_{0};
    std::vector<const FluidParticleRenderer*> renderers_;
    std::vector<Vec4> particles_buffer_;  // kept between frames so drawing does not allocate
    std::vector<Vertex> vertices_;
    // One run of vertices per liquid, in the order the liquids were poured.
    struct Batch {
        std::size_t first, count;
        float radius;
    };
    std::vector<Batch> batches_;
};

}  // namespace df
