/*
 * Keeps a body's settings on the component and forwards changes to the physics world while the
 * body behind id_ is alive there. WorldIf checks that on each call, so with a zero or stale id the
 * velocity getters answer from the pending values and the other calls leave the world alone.
 * OnEnable and OnDisable register and unregister the component with PhysicsSystem, a friend that
 * can reach the private fields.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsSystem.h"

namespace df {

namespace {
PhysicsWorld* WorldIf(BodyId id) {
    if (id == 0) return nullptr;
    auto& world = PhysicsSystem::Get().world();
    return world.IsBodyAlive(id) ? &world : nullptr;
}
}  // namespace

// Zero, negative and NaN masses leave the previous value in place.
void Rigidbody::SetMass(float mass) { mass_ = mass > 0.0f ? mass : mass_; }

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (auto* w = WorldIf(id_)) w->SetUseGravity(id_, use);
}

void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (auto* w = WorldIf(id_)) w->SetKinematic(id_, kinematic);
}

Vec3 Rigidbody::velocity() const {
    if (auto* w = WorldIf(id_)) return w->Velocity(id_);
    return pendingVelocity_;
}

void Rigidbody::SetVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    if (auto* w = WorldIf(id_)) w->SetVelocity(id_, v);
}

Vec3 Rigidbody::angularVelocity() const {
    if (auto* w = WorldIf(id_)) return w->AngularVelocity(id_);
    return pendingAngular_;
}

void Rigidbody::SetAngularVelocity(const Vec3& v) {
    pendingAngular_ = v;
    if (auto* w = WorldIf(id_)) w->SetAngularVelocity(id_, v);
}

bool Rigidbody::IsSleeping() const {
    auto* w = WorldIf(id_);
    return w && w->IsSleeping(id_);
}

void Rigidbody::WakeUp() {
    if (auto* w = WorldIf(id_)) w->WakeUp(id_);
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().Register(this); }

void Rigidbody::OnDisable() { PhysicsSystem::Get().Unregister(this); }

}  // namespace df
