#pragma once
// A collider component gives its object a shape in the physics world. The shape follows the transform
// (its scale included); with a Rigidbody on the object or a parent, it moves with that body.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace df {

class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger) { isTrigger_ = trigger; }
    float friction() const { return friction_; }
    void SetFriction(float friction);
    // Colliders of the same non-zero group pass through each other without reports.
    std::uint32_t collisionGroup() const { return collisionGroup_; }
    void SetCollisionGroup(std::uint32_t group) { collisionGroup_ = group; }

    // World-space box around the shape.
    Bounds bounds() const;
    // The body this collider moves with: a Rigidbody on this object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    ColliderId worldId() const { return id_; }
    // Grows whenever a field of the shape changes.
    std::uint32_t shapeVersion() const { return shapeVersion_; }

    // The shape in the collider's own frame, with scale applied; `ShapeRotation` turns that frame
    // relative to the transform (a capsule lying along x or z).
    virtual Shape BuildShape(const Vec3& scale) const = 0;
    virtual Quat ShapeRotation() const { return Quat(1, 0, 0, 0); }
    Shape ScaledShape() const;
    Pose WorldShapePose() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a field of the shape changes.
    void ShapeChanged() {
        shapeDirty_ = true;
        ++shapeVersion_;
    }

private:
    friend class PhysicsSystem;

    bool isTrigger_ = false;
    float friction_ = 0.5f;
    std::uint32_t collisionGroup_ = 0;
    std::uint32_t builtGroup_ = 0;
    ColliderId id_ = 0;
    BodyId body_ = 0;
    bool shapeDirty_ = true;
    std::uint32_t shapeVersion_ = 0;
    Vec3 builtScale_{0.0f};
    bool builtTrigger_ = false;
    Pose lastPose_;
    Handle<Rigidbody> rigidbody_;  // as found at the last sync
};

}  // namespace df
