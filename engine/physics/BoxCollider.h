/*
 * A box set by its centre and full size, built with the scale already applied.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace df {

class BoxCollider : public Collider {
public:
    Vec3 center() const { return center_; }
    void SetCenter(const Vec3& c) { center_ = c; ShapeChanged(); }
    Vec3 size() const { return size_; }
    void SetSize(const Vec3& s) { size_ = s; ShapeChanged(); }

    Shape BuildShape(const Vec3& scale) const override {
        // MakeBox takes half extents: size (2, -4, 1) at scale 1 gives (1, 2, 0.5).
        return Shape::MakeBox(glm::abs(size_ * scale) * 0.5f, center_ * scale);
    }

private:
    Vec3 center_{0.0f};
    Vec3 size_{1.0f};
};

}  // namespace df
