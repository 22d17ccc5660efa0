#include "engine/physics/CapsuleCollider.h"

namespace df {

Quat CapsuleCollider::ShapeRotation() const {
    // The shape's own axis is y; turn it onto the chosen axis.
    if (direction_ == X) return glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
    if (direction_ == Z) return glm::angleAxis(glm::radians(90.0f), Vec3(1, 0, 0));
    return Quat(1, 0, 0, 0);
}

Shape CapsuleCollider::BuildShape(const Vec3& scale) const {
    const int axis = direction_ >= X && direction_ <= Z ? direction_ : Y;
    float side = 0.0f;
    for (int a = 0; a < 3; ++a)
        if (a != axis) side = glm::max(side, scale[a]);
    const Vec3 centre = glm::conjugate(ShapeRotation()) * (center_ * scale);
    return Shape::MakeCapsule(radius_ * side, height_ * scale[axis], centre);
}

}  // namespace df
