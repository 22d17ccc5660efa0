#pragma once
// A body moved by the physics world: dynamic under gravity, or kinematic (moved by its transform).
// Colliders on the object and its children move with it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsWorld.h"

namespace df {

class Rigidbody : public Component {
public:
    float mass() const { return mass_; }
    void SetMass(float mass);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag; }

    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;
    void SetAngularVelocity(const Vec3& v);
    bool IsSleeping() const;
    void WakeUp();
    BodyId worldId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;

    float mass_ = 1.0f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    Vec3 pendingVelocity_{0.0f};
    Vec3 pendingAngular_{0.0f};
    BodyId id_ = 0;
    Pose written_;      // the transform's pose after our last write, to tell a teleport from our own move
    Pose bodyWritten_;  // the body's pose at that write
};

}  // namespace df
