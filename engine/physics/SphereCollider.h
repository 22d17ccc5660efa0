/*
 * Keeps a sphere's centre and radius and builds its scaled Shape from them; each setter calls
 * ShapeChanged() after storing the new value.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace df {

class SphereCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& c) { center_ = c; ShapeChanged(); }
    float radius() const { return radius_; }
    void SetRadius(float r) { radius_ = r; ShapeChanged(); }

    Shape BuildShape(const Vec3& scale) const override {
        // The largest scale axis sets the radius: 0.5 under scale (1, 2, 3) gives 1.5.
        return Shape::MakeSphere(radius_ * glm::max(scale.x, glm::max(scale.y, scale.z)), center_ * scale);
    }

private:
    Vec3 center_{0.0f};
    float radius_ = 0.5f;
};

}  // namespace df
