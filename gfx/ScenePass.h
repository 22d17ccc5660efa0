#pragma once
// Something the renderer draws inside each camera after the opaque meshes and before the transparent
// ones, with that camera's matrices and depth buffer: the fluid's sphere impostors plug in here.

#include "engine/core/Math.h"

namespace df {

class Camera;
struct RenderStats;

struct ScenePassContext {
    const Camera& camera;
    Mat4 view;        // world to camera (x right, y up, z forward)
    Mat4 projection;  // camera to GL clip space
    Mat4 viewProjection;
    int viewportX, viewportY, viewportWidth, viewportHeight;  // pixels of the target
};

class ScenePass {
  public:
    virtual ~ScenePass() = default;
    // GL state on entry: depth test on, depth writes on, no blending, the camera's viewport bound.
    // The pass restores any state it changes and adds what it drew to stats.
    virtual void Draw(const ScenePassContext& context, RenderStats& stats) = 0;
};

// Drawn once per frame after every camera, over the whole target in screen pixels (the interface).
class OverlayPass {
  public:
    virtual ~OverlayPass() = default;
    virtual void Draw(int width, int height, RenderStats& stats) = 0;
};

}  // namespace df
