#pragma once
// Conversions between the scene, the screen, the viewport and canvas rectangles. Screen points are
// pixels from the bottom left; on a screen-space canvas a widget's world position is its screen point,
// so only scene points need a camera. Canvas points are reference units from the canvas centre.

#include "engine/core/Math.h"

namespace df {

class Camera;
class Canvas;
class RectTransform;

class RectTransformUtility {
  public:
    // The point in the rectangle's local units (origin at its pivot) under a screen point; false when
    // the rectangle is flattened to nothing on screen.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vec2& screen,
                                                   Vec2& local);
    static Vec2 LocalPointToScreenPoint(const RectTransform& rect, const Vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vec2& screen);

    // A scene point as the camera shows it on screen (z: depth in front of the camera).
    static Vec3 WorldToScreenPoint(const Camera& camera, const Vec3& world);
    // The scene point at a screen point and a depth in front of the camera.
    static Vec3 ScreenToWorldPoint(const Camera& camera, const Vec2& screen, float depth);
    // A scene point as a local point of a rectangle, for widgets that point at things in the scene
    // (the pour marker over the nozzle); false when the point is behind the camera.
    static bool WorldToLocalPointInRectangle(const RectTransform& rect, const Camera& camera,
                                             const Vec3& world, Vec2& local);

    static Vec2 ScreenToViewportPoint(const Vec2& screen);
    static Vec2 ViewportToScreenPoint(const Vec2& viewport);
    static Vec2 ScreenToCanvasPoint(const Canvas& canvas, const Vec2& screen);
    static Vec2 CanvasToScreenPoint(const Canvas& canvas, const Vec2& canvasPoint);
    static bool WorldToCanvasPoint(const Canvas& canvas, const Camera& camera, const Vec3& world,
                                   Vec2& canvasPoint);
    static Vec3 CanvasToWorldPoint(const Canvas& canvas, const Camera& camera, const Vec2& canvasPoint,
                                   float depth);
};

}  // namespace df
