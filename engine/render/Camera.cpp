/*
 * Turns a camera's transform, lens settings and viewport rectangle into matrices and into
 * conversions between world, viewport and screen space. Enabled cameras sit in one shared list, in
 * the order they were enabled, which main() searches. Conversions to and from pixels are chained
 * through viewport space. The matrix and the direct conversions both take their lens from
 * effectiveFieldOfView() and aspect(), so a change there reaches them together.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"

namespace df {
namespace {
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::main() {
    // When several listed cameras carry the tag, the one enabled first wins.
    for (Camera* c : Cameras())
        if (c->gameObject()->CompareTag("MainCamera")) return c;
    return nullptr;
}

const std::vector<Camera*>& Camera::all() {
    return Cameras();
}

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Cameras(), this);
}

void Camera::SetTargetTexture(std::shared_ptr<RenderTexture> texture) {
    renderTarget_ = std::move(texture);
    targetTexture = renderTarget_ ? renderTarget_->name : std::string();
    // A size of zero makes pixelWidth() and pixelHeight() fall back to the screen.
    targetWidth = renderTarget_ ? renderTarget_->width() : 0;
    targetHeight = renderTarget_ ? renderTarget_->height() : 0;
}

float Camera::effectiveFieldOfView() const {
    // The default sensor height of 24 at focal length 50 gives 2 * atan(0.24), about 27 degrees.
    const float fov = !usePhysicalProperties || focalLength <= 0
                          ? fieldOfView
                          : glm::degrees(2.0f * std::atan(sensorSize.y / (2.0f * focalLength)));
    const float a = aspect();
    if (keepWidthDownToAspect <= 0 || a >= keepWidthDownToAspect || a <= 0) return fov;
    // Keeping tan(half the angle) times the aspect constant preserves the visible width: 60
    // degrees with a limit of 1 and an aspect of 0.5 becomes 2 * atan(0.577 * 2), about 98
    // degrees.
    return glm::degrees(2.0f * std::atan(std::tan(glm::radians(fov) * 0.5f) * keepWidthDownToAspect / a));
}

float Camera::pixelWidth() const {
    const float w = targetWidth > 0 ? static_cast<float>(targetWidth) : static_cast<float>(Screen::width());
    return w * viewportW;
}

float Camera::pixelHeight() const {
    const float h =
        targetHeight > 0 ? static_cast<float>(targetHeight) : static_cast<float>(Screen::height());
    return h * viewportH;
}

Mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Rigid inverse of the camera pose, scale ignored.
    const glm::mat3 r = glm::mat3_cast(t.rotation());
    const glm::mat3 rt = glm::transpose(r);
    Mat4 m(rt);
    m[3] = Vec4(-(rt * t.position()), 1);
    return m;
}

Mat4 Camera::projectionMatrix() const {
    const float f = 1.0f / std::tan(glm::radians(effectiveFieldOfView()) * 0.5f);
    const float n = nearClipPlane, fa = farClipPlane;
    Mat4 p(0);
    p[0][0] = f / aspect();
    p[1][1] = f;
    // After the division by w, depth n lands on -1 and depth fa on +1.
    p[2][2] = (fa + n) / (fa - n);
    p[2][3] = 1;  // w = z (forward is +z)
    p[3][2] = -2 * fa * n / (fa - n);
    return p;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 v = worldToCameraMatrix() * Vec4(world, 1);
    const float z = v.z;
    const float f = 1.0f / std::tan(glm::radians(effectiveFieldOfView()) * 0.5f);
    // A point level with the camera has no projection, so it reports the centre at depth 0 instead
    // of dividing by zero.
    if (std::fabs(z) < 1e-9f) return {0.5f, 0.5f, 0};
    const float ndcX = v.x * f / aspect() / z;
    const float ndcY = v.y * f / z;
    // Points behind the camera come out mirrored with a negative z, so check z before using x and
    // y.
    return {(ndcX + 1) * 0.5f, (ndcY + 1) * 0.5f, z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& vp) const {
    const float f = 1.0f / std::tan(glm::radians(effectiveFieldOfView()) * 0.5f);
    const float z = vp.z;
    const Vec3 view{(vp.x * 2 - 1) * aspect() / f * z, (vp.y * 2 - 1) / f * z, z};
    return transform().position() + transform().rotation() * view;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& vp) const {
    // pixelWidth() already includes viewportW, so dividing it out recovers the full target width:
    // 800 pixels with x and width both 0.5 start at 400.
    const float x0 = viewportX * (pixelWidth() / viewportW), y0 = viewportY * (pixelHeight() / viewportH);
    return {x0 + vp.x * pixelWidth(), y0 + vp.y * pixelHeight(), vp.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& s) const {
    const float x0 = viewportX * (pixelWidth() / viewportW), y0 = viewportY * (pixelHeight() / viewportH);
    return {(s.x - x0) / pixelWidth(), (s.y - y0) / pixelHeight(), s.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec2& vp) const {
    // The ray starts on the near plane, not at the camera, and needs a non-zero near distance to
    // have a direction.
    const Vec3 nearPoint = ViewportToWorldPoint(Vec3(vp, nearClipPlane));
    const Vec3 origin = transform().position();
    return {nearPoint, glm::normalize(nearPoint - origin)};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 vp = ScreenToViewportPoint(Vec3(screen, 0));
    return ViewportPointToRay(Vec2(vp));
}

}  // namespace df
