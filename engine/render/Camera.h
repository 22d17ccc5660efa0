#pragma once
// A camera's pose comes from its transform; it looks along its forward axis (+Z local). Screen
// positions are pixels with the origin at the bottom left; z of a screen point is the depth along the
// camera's forward axis.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace df {

// What the camera clears before drawing: the sky, its background colour, only depth, or nothing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    // The narrowest picture (width over height) that still shows the full width this field of view
    // gives; on a narrower one (a tall phone) the vertical field of view widens instead of the sides
    // being cut. 0: the vertical field of view stays whatever the shape.
    float keepWidthDownToAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    // Where the scene leaves the background bare, the window draws a designed backdrop in the
    // background colour (a glow, soft rays, deeper corners) instead of the flat fill.
    bool designedBackdrop = false;
    unsigned cullingMask = 0xFFFFFFFFu;  // bit per layer
    float depth = 0;                     // draw order among cameras
    // Physical camera settings; the field of view follows them when usePhysicalProperties.
    bool usePhysicalProperties = false;
    Vec2 sensorSize{36.0f, 24.0f};
    float focalLength = 50.0f;
    // The viewport rectangle in normalised screen coordinates.
    float viewportX = 0, viewportY = 0, viewportW = 1, viewportH = 1;
    // Name of the render texture this camera draws into; empty draws to the screen.
    std::string targetTexture;
    int targetWidth = 0, targetHeight = 0;
    // The texture drawn into (shown by the interface's raw images); setting one also sets the name
    // and size above, clearing it draws to the screen again.
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture);
    const std::shared_ptr<RenderTexture>& renderTarget() const { return renderTarget_; }

    // The camera tagged "MainCamera", else null.
    static Camera* main();
    static const std::vector<Camera*>& all();

    void OnEnable() override;
    void OnDisable() override;

    float effectiveFieldOfView() const;
    // Pixel size of what the camera draws into: its target, or the screen.
    float pixelWidth() const;
    float pixelHeight() const;
    float aspect() const { return pixelWidth() / pixelHeight(); }
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && (cullingMask >> layer) & 1u; }

    Mat4 worldToCameraMatrix() const;  // view space: x right, y up, z forward
    Mat4 projectionMatrix() const;     // left-handed, depth in [-1, 1]

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

  private:
    std::shared_ptr<RenderTexture> renderTarget_;
};

}  // namespace df
