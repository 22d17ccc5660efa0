#pragma once
// Draws the scene with OpenGL: every enabled camera by depth (its clear, background colour, culling
// mask and viewport, into the screen or its render texture), every drawn MeshRenderer with its
// MeshFilter's mesh and one material per sub-mesh, toon-shaded with the first enabled Light; then the
// scene passes and overlays that other modules add. Needs a current GL context (see Window).

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "gfx/GlBackdrop.h"
#include "gfx/GlEffects.h"
#include "gfx/GlMeshCache.h"
#include "gfx/GlProgram.h"
#include "gfx/GlTextureCache.h"
#include "gfx/GlFluid.h"
#include "gfx/GlShadows.h"
#include "gfx/ScenePass.h"

namespace df {

class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class GlUiRenderer;

struct RenderStats {
    int cameras = 0;
    int drawCalls = 0;
    long long triangles = 0;
};

class GlRenderer {
  public:
    // Null, with the reason logged, when the shaders cannot be built.
    static std::unique_ptr<GlRenderer> Create();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // One frame into framebuffer (0: the window) of the given pixel size.
    void Render(int width, int height, unsigned framebuffer = 0);

    void AddScenePass(std::shared_ptr<ScenePass> pass) { scenePasses_.push_back(std::move(pass)); }
    // Overlays draw after the interface, in the order added.
    void AddOverlayPass(std::shared_ptr<OverlayPass> pass) { overlayPasses_.push_back(std::move(pass)); }
    GlUiRenderer& ui() { return *ui_; }

    // What the last frame drew.
    const RenderStats& stats() const { return stats_; }
    GlTextureCache& textures() { return textures_; }
    // The colour texture cameras draw the named render texture into; 0 before one was drawn.
    unsigned RenderTargetTexture(const std::string& name) const;
    // The name a camera's render texture goes by (empty when it draws to the screen).
    static std::string TargetName(const Camera& camera);

  private:
    struct Drawable {
        const MeshRenderer* renderer;
        const GlMesh* mesh;
        Mat4 model;
        int layer;
        float depth;  // along the current camera's forward axis, for sorting transparent ones
    };
    struct Target {
        unsigned fbo = 0, color = 0, depth = 0;
        int width = 0, height = 0;
    };
    struct LightState {
        Vec3 toLight{0, 1, 0};
        Vec3 color{0};
        bool shadows = false;
        float shadowStrength = 1;
    };

    GlRenderer() = default;
    void CollectDrawables();
    void RenderShadows(const std::vector<const Camera*>& cameras);
    LightState CurrentLight() const;
    void DrawCamera(const Camera& camera, int width, int height, unsigned framebuffer);
    // withShadow: the variant that samples the shadow map (when the map is up and the piece receives).
    void DrawMaterial(const Drawable& d, const Material* material, int subMesh, const Mat4& viewProjection,
                      bool withShadow);
    // Where a piece can catch a shadow: none, all of it, or the viewport pixels (x0, y0, x1, y1) where
    // its bounds meet the square the shadow map covers.
    struct ShadowCatch {
        enum class Kind { None, Whole, Part } kind = Kind::None;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    ShadowCatch CatchOf(const Drawable& d, const ScenePassContext& context) const;
    // Uniforms of the lit programs that stay the same for a whole camera.
    void SetCameraUniforms();
    void SetCameraUniforms(GlProgram& toon);
    // A toon variant, built on first use; the plain one when it cannot be built.
    GlProgram& Toon(int variant);
    const Target* BindTarget(const Camera& camera, unsigned framebuffer);

    // The toon program and its variants: 1 samples the shadow map, 2 adds the gloss highlight.
    GlProgram toon_[4];
    bool toonFailed_[4] = {};
    GlProgram unlit_;
    GlMeshCache meshes_;
    GlTextureCache textures_;
    std::vector<Drawable> drawables_;
    std::vector<const Drawable*> transparent_;
    struct DepthOrder {
        Drawable* drawable;
        float depth;  // of its bounds' centre along the camera's forward axis
    };
    std::vector<DepthOrder> opaque_;
    std::unordered_map<std::string, Target> targets_;
    std::vector<std::shared_ptr<ScenePass>> scenePasses_;
    std::vector<std::shared_ptr<OverlayPass>> overlayPasses_;
    std::unique_ptr<GlUiRenderer> ui_;
    GlEffects effects_;
    GlFluid fluid_;
    GlShadows shadows_;
    GlBackdrop backdrop_;
    std::vector<ShadowCaster> casters_;
    Vec3 eye_{0};
    Vec3 highlight_{0, 1, 0};
    LightState light_;
    Vec3 ambient_{0};
    RenderStats stats_;
};

}  // namespace df
