/*
 * Converts points between world, screen, viewport, canvas and rectangle-local space, with screen
 * pixels as the common step. Rectangle conversions rely on the rectangle's own screen transform,
 * while world points go through the given camera. Conversions that return a bool can fail, and
 * their output should be read only on true.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace df {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                              Vec2& local) {
    return rect.screenAffine().Invert(screen, local);
}

Vec2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, const Vec2& local) {
    return rect.screenAffine().Apply(local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen) {
    return rect.ContainsScreenPoint(screen);
}

Vec3 RectTransformUtility::WorldToScreenPoint(const Camera& camera, const Vec3& world) {
    return camera.WorldToScreenPoint(world);
}

// A screen point alone fixes only a direction, so the caller supplies the depth, passed on as z.
Vec3 RectTransformUtility::ScreenToWorldPoint(const Camera& camera, const Vec2& screen, float depth) {
    return camera.ScreenToWorldPoint(Vec3(screen, depth));
}

bool RectTransformUtility::WorldToLocalPointInRectangle(const RectTransform& rect, const Camera& camera,
                                                        const Vec3& world, Vec2& local) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    // Points at or behind the camera are refused before the projection is used, leaving local
    // untouched.
    if (s.z <= 0.0f) return false;
    return ScreenPointToLocalPointInRectangle(rect, Vec2(s), local);
}

// Maps the screen to 0..1 on both axes: on 1080 by 1920, (270, 960) becomes (0.25, 0.5).
Vec2 RectTransformUtility::ScreenToViewportPoint(const Vec2& screen) {
    return screen / Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

Vec2 RectTransformUtility::ViewportToScreenPoint(const Vec2& viewport) {
    return viewport * Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

// Canvas points have their origin at the screen centre and are measured in units of scaleFactor
// pixels. On 1080 by 1920 with a factor of 2, the screen point (740, 1160) becomes (100, 100).
Vec2 RectTransformUtility::ScreenToCanvasPoint(const Canvas& canvas, const Vec2& screen) {
    const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    return (screen - centre) / canvas.scaleFactor();
}

// The exact reverse of ScreenToCanvasPoint, so both must keep the same centre and factor: (100,
// 100) goes back to (740, 1160) in that example.
Vec2 RectTransformUtility::CanvasToScreenPoint(const Canvas& canvas, const Vec2& canvasPoint) {
    const Vec2 centre(Screen::width() * 0.5f, Screen::height() * 0.5f);
    return centre + canvasPoint * canvas.scaleFactor();
}

bool RectTransformUtility::WorldToCanvasPoint(const Canvas& canvas, const Camera& camera, const Vec3& world,
                                              Vec2& canvasPoint) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    // As in WorldToLocalPointInRectangle, a point not in front of the camera fails and canvasPoint
    // keeps its old value.
    if (s.z <= 0.0f) return false;
    canvasPoint = ScreenToCanvasPoint(canvas, Vec2(s));
    return true;
}

Vec3 RectTransformUtility::CanvasToWorldPoint(const Canvas& canvas, const Camera& camera,
                                              const Vec2& canvasPoint, float depth) {
    // Goes through screen pixels; the depth is not scaled by the canvas and reaches the camera as
    // given.
    return camera.ScreenToWorldPoint(Vec3(CanvasToScreenPoint(canvas, canvasPoint), depth));
}

}  // namespace df
