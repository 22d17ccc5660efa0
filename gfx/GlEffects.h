#pragma once
// Line renderers (ribbons turned to the camera, texture stretched along them) and particle effects
// (soft round sprites in each particle's colour), drawn blended after the meshes of each camera.

#include <vector>

#include "gfx/GlProgram.h"
#include "gfx/ScenePass.h"

namespace df {

class GlTextureCache;
class LineRenderer;
class ParticleEffect;
struct RenderStats;

class GlEffects {
  public:
    GlEffects() = default;
    ~GlEffects();
    GlEffects(const GlEffects&) = delete;
    GlEffects& operator=(const GlEffects&) = delete;

    bool Init();
    // The active lines and effects of the scene; once per frame.
    void Collect();
    void Draw(const ScenePassContext& context, GlTextureCache& textures, RenderStats& stats);

  private:
    struct Vertex {
        Vec3 position;
        Vec2 uv;
        Color color;
    };
    void BuildLine(const LineRenderer& line, const Vec3& eye);
    void BuildParticles(const ParticleEffect& effect, const Vec3& right, const Vec3& up);
    void Submit(RenderStats& stats);

    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    std::vector<const LineRenderer*> lines_;
    std::vector<const ParticleEffect*> effects_;
    std::vector<Vertex> vertices_;
};

}  // namespace df
