#pragma once
// Binds the physics world to the running engine: colliders and bodies register here, transforms are
// pushed in before each fixed step and read back after it, and trigger and collision reports go out to
// the components of both objects.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"

namespace df {

class Collider;
class Component;
class Rigidbody;

class PhysicsSystem {
public:
    // The system of the running engine, made (and hooked into its physics stage) on first use.
    static PhysicsSystem& Get();

    PhysicsWorld& world() { return world_; }

    void Register(Collider* collider);
    void Unregister(Collider* collider);
    void Register(Rigidbody* body);
    void Unregister(Rigidbody* body);
    Collider* FindCollider(ColliderId id) const;

    // Pushes transforms that moved into the world; queries call it so they see this frame's poses.
    void SyncTransforms();
    // The engine's physics stage: as many fixed steps as the scaled time asks for.
    void Tick(float scaledDt);
    int stepCount() const { return steps_; }

    std::vector<RaycastHit> ToHits(const std::vector<WorldRayHit>& hits) const;

private:
    void WriteBack();
    void Deliver();
    void SendTrigger(Collider* self, Collider* other);
    void SendCollision(Collider* self, Collider* other, const ContactPair& pair, bool selfIsA);
    void Targets(Collider* self, std::vector<Handle<Component>>& out) const;

    PhysicsWorld world_;
    std::uint64_t engineSerial_ = 0;
    std::vector<Handle<Collider>> colliders_;
    std::vector<Handle<Rigidbody>> bodies_;
    std::vector<ContactPair> pairScratch_;
    std::vector<Handle<Component>> targetScratch_;
    float accumulator_ = 0.0f;
    int steps_ = 0;
};

}  // namespace df
