/*
 * Ties a collider to its transform, to the body it moves with and, while enabled, to the
 * PhysicsSystem.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace df {

// Marks the shape dirty but leaves shapeVersion as it is, since the geometry stays the same.
void Collider::SetFriction(float friction) {
    friction_ = friction;
    shapeDirty_ = true;
}

Bounds Collider::bounds() const {
    // From the current transform and fields, so a change made this frame shows at once.
    const Aabb box = ShapeBounds(ScaledShape(), WorldShapePose());
    return Bounds::FromMinMax(box.min, box.max);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* body = t->gameObject()->GetComponent<Rigidbody>()) return body;
    return nullptr;
}

// Mirrored scales lose their sign: (-2, 1, 1) builds as (2, 1, 1).
Shape Collider::ScaledShape() const { return BuildShape(glm::abs(transform().lossyScale())); }

// The shape's own turn applies first, then the transform's.
Pose Collider::WorldShapePose() const {
    return Pose{transform().position(), transform().rotation() * ShapeRotation()};
}

void Collider::OnEnable() { PhysicsSystem::Get().Register(this); }

void Collider::OnDisable() { PhysicsSystem::Get().Unregister(this); }

}  // namespace df
