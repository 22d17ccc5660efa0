#pragma once
// A polyline of two or more points, drawn as a strip facing the camera.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace df {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;  // false: points are in the object's local space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Growing adds points at the origin; shrinking drops the last ones.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;           // zero when out of range
    void SetPosition(int index, const Vec3& p);  // ignored when out of range
    void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
    const std::vector<Vec3>& positions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColor(const Color& c) { startColor = endColor = c; }

    // A point in world space, whichever space the points are kept in.
    Vec3 WorldPosition(int index) const;
    Bounds bounds() const override;

private:
    std::vector<Vec3> positions_{Vec3(0), Vec3(0, 0, 1)};
};

}  // namespace df
