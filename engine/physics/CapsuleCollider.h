/*
 * A capsule built along its own y axis, which ShapeRotation then turns onto the chosen direction.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace df {

class CapsuleCollider : public Collider {
public:
    enum Direction { X = 0, Y = 1, Z = 2 };

    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }
    float height() const { return height_; }
    void SetHeight(float h) { height_ = h; ShapeChanged(); }
    int direction() const { return direction_; }
    // Not range-checked: a value outside X to Z is built as Y.
    void SetDirection(int d) { direction_ = d; ShapeChanged(); }

    // The larger scale across the axis sets the radius: (1, 2, 3) along Y turns 0.5 into 1.5.
    Shape BuildShape(const Vec3& scale) const override;
    Quat ShapeRotation() const override;

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = Y;
};

}  // namespace df
