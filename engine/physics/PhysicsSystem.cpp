/*
 * Keeps game objects and the physics world in step. Colliders and rigidbodies register to get a
 * world id, and zero means unregistered. On each fixed step, changed transforms, shapes and flags
 * are pushed into the world, the world steps, moved bodies are written back to their transforms,
 * and contacts are handed to components. Remembered poses on each component tell a move made by
 * game code from one made by the simulation. Ray queries run the same push first, then turn world
 * ids back into live colliders.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"

namespace df {
namespace {

std::unique_ptr<PhysicsSystem> gSystem;

bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

// The absolute dot product makes q and -q count as equal, since both are the same rotation. A dot
// of 1 - 1e-6 allows about 0.0028 radians of turn; the position may differ by 1e-6 on each axis.
bool NearlySamePose(const Pose& a, const Pose& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.position - b.position), Vec3(1e-6f))) &&
           std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - 1e-6f;
}

Pose TransformPose(const Transform& t) { return Pose{t.position(), t.rotation()}; }

// Undoes p = R * x + t as x = R⁻¹ * p - R⁻¹ * t. The conjugate is the inverse only for a unit
// quaternion, so the rotation must be normalized.
Pose Inverse(const Pose& p) {
    const Quat inv = glm::conjugate(p.rotation);
    return Pose{inv * -p.position, inv};
}

}  // namespace

// A change of engine serial replaces the system with an empty one and adds a new hook. Each hook
// carries the serial it was made for, so one left from an earlier engine does nothing instead of
// ticking the new system a second time.
PhysicsSystem& PhysicsSystem::Get() {
    Engine& engine = Engine::Get();
    if (!gSystem || gSystem->engineSerial_ != engine.serial()) {
        gSystem = std::make_unique<PhysicsSystem>();
        gSystem->engineSerial_ = engine.serial();
        engine.AddHook(FrameStage::Physics, [serial = engine.serial()](float dt) {
            if (gSystem && gSystem->engineSerial_ == serial) gSystem->Tick(dt);
        });
    }
    return *gSystem;
}

void PhysicsSystem::Register(Collider* c) {
    if (c->id_ != 0) return;
    ColliderDesc desc;
    // Mirrored objects have negative scale; shapes are built from its magnitude. SyncTransforms
    // must take the same absolute value, or its comparison with builtScale_ would rebuild the
    // shape each time.
    const Vec3 scale = glm::abs(c->transform().lossyScale());
    desc.shape = c->BuildShape(scale);
    desc.pose = c->WorldShapePose();
    desc.isTrigger = c->isTrigger_;
    desc.friction = c->friction_;
    desc.group = c->collisionGroup_;
    // The component's object id, so a report finds its collider without a lookup table.
    desc.userData = (static_cast<std::uint64_t>(c->id().generation) << 32) | c->id().index;
    c->id_ = world_.CreateCollider(desc);
    c->builtScale_ = scale;
    c->builtTrigger_ = c->isTrigger_;
    c->builtGroup_ = c->collisionGroup_;
    c->shapeDirty_ = false;
    // World space for now: the collider starts without a body, and the next SyncTransforms
    // attaches it and stores a body-relative pose here instead.
    c->lastPose_ = desc.pose;
    c->body_ = 0;
    colliders_.push_back(c);
}

void PhysicsSystem::Unregister(Collider* c) {
    if (c->id_ == 0) return;
    world_.DestroyCollider(c->id_);
    // Handles whose object has died are swept out in the same pass.
    colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                    [c](const Handle<Collider>& h) { return !h || h.get() == c; }),
                     colliders_.end());
    c->id_ = 0;
    c->body_ = 0;
}

void PhysicsSystem::Register(Rigidbody* b) {
    if (b->id_ != 0) return;
    BodyDesc desc;
    desc.pose = TransformPose(b->transform());
    desc.mass = b->mass_;
    desc.isKinematic = b->isKinematic_;
    desc.useGravity = b->useGravity_;
    desc.velocity = b->pendingVelocity_;
    desc.drag = b->drag_;
    desc.angularDrag = b->angularDrag_;
    b->id_ = world_.CreateBody(desc);
    world_.SetAngularVelocity(b->id_, b->pendingAngular_);
    b->written_ = desc.pose;
    b->bodyWritten_ = desc.pose;
    bodies_.push_back(b);
}

void PhysicsSystem::Unregister(Rigidbody* b) {
    if (b->id_ == 0) return;
    // Saved before the body is destroyed, so registering again resumes with the same motion.
    b->pendingVelocity_ = world_.Velocity(b->id_);
    b->pendingAngular_ = world_.AngularVelocity(b->id_);
    world_.DestroyBody(b->id_);
    bodies_.erase(std::remove_if(bodies_.begin(), bodies_.end(),
                                 [b](const Handle<Rigidbody>& h) { return !h || h.get() == b; }),
                  bodies_.end());
    b->id_ = 0;
}

// Goes from world id to component through the packed user data: index in the low 32 bits,
// generation in the high 32. Generation 3, index 7 is stored as 0x0000000300000007. The last check
// rejects a component that has since been registered under another id.
Collider* PhysicsSystem::FindCollider(ColliderId id) const {
    if (!world_.IsAlive(id)) return nullptr;
    const std::uint64_t data = world_.UserData(id);
    const ObjectId object{static_cast<std::uint32_t>(data & 0xFFFFFFFFu), static_cast<std::uint32_t>(data >> 32)};
    auto* c = static_cast<Collider*>(Object::Resolve(object));
    return c && c->id_ == id ? c : nullptr;
}

void PhysicsSystem::SyncTransforms() {
    for (const auto& h : bodies_) {
        Rigidbody* b = h.get();
        if (!b || b->id_ == 0) continue;
        const Pose pose = TransformPose(b->transform());
        world_.SetBodyProperties(b->id_, b->mass_, b->drag_, b->angularDrag_);
        if (b->isKinematic_) {
            // Its speed comes from how far the transform moved, so pieces resting on it ride along.
            const Pose before = world_.BodyPose(b->id_);
            // For example, 0.1 units moved with a 0.02 step gives a speed of 5. An unmoved body is
            // set to zero, or it would keep the speed of its last move.
            const bool moved = !SamePose(pose, before);
            world_.SetVelocity(b->id_, moved ? (pose.position - before.position) / world_.settings().fixedStep : Vec3(0.0f));
            if (moved) world_.SetBodyPose(b->id_, pose);
        } else if (!SamePose(pose, b->written_)) {
            // Game code placed the object: the body jumps there.
            world_.SetBodyPose(b->id_, pose);
            // Two poses are kept because setting a transform and reading it back through its
            // parents may round differently. written_ is compared with the transform, bodyWritten_
            // with the world's body.
            b->written_ = pose;
            b->bodyWritten_ = pose;
        }
    }
    for (const auto& h : colliders_) {
        Collider* c = h.get();
        if (!c || c->id_ == 0) continue;
        const Vec3 scale = glm::abs(c->transform().lossyScale());
        if (c->shapeDirty_ || scale != c->builtScale_) {
            world_.SetFriction(c->id_, c->friction_);
            world_.SetColliderShape(c->id_, c->BuildShape(scale));
            c->builtScale_ = scale;
            c->shapeDirty_ = false;
        }
        if (c->isTrigger_ != c->builtTrigger_) {
            world_.SetTrigger(c->id_, c->isTrigger_);
            c->builtTrigger_ = c->isTrigger_;
        }
        if (c->collisionGroup_ != c->builtGroup_) {
            world_.SetCollisionGroup(c->id_, c->collisionGroup_);
            c->builtGroup_ = c->collisionGroup_;
        }
        Rigidbody* rb = c->attachedRigidbody();
        // Refreshed here for the reports: Targets and SendCollision read this handle rather than
        // searching the hierarchy.
        c->rigidbody_ = rb;
        // A rigidbody that is not registered counts as none, so its collider stays placed in world
        // space.
        const BodyId body = rb && rb->id_ != 0 ? rb->id_ : 0;
        if (body != 0) {
            // Relative to the body, taken from the hierarchy so that a moving body does not look like a
            // moving collider.
            Pose local{Vec3(0.0f), c->ShapeRotation()};
            if (rb->gameObject() != c->gameObject())
                local = Inverse(TransformPose(rb->transform())) * c->WorldShapePose();
            if (world_.ColliderBody(c->id_) != body) {
                world_.AttachCollider(c->id_, body, local);
                c->lastPose_ = local;
            } else if (!NearlySamePose(local, c->lastPose_)) {
                world_.SetColliderPose(c->id_, local);
                c->lastPose_ = local;
            }
            c->body_ = body;
        } else {
            const Pose pose = c->WorldShapePose();
            if (world_.ColliderBody(c->id_) != 0) {
                world_.DetachCollider(c->id_);
                // lastPose_ was relative to the body until now. It must become a world pose before
                // the comparison below, which would otherwise mix two frames.
                c->lastPose_ = world_.ColliderWorldPose(c->id_);
            }
            if (!SamePose(pose, c->lastPose_)) {
                world_.SetColliderPose(c->id_, pose);
                c->lastPose_ = pose;
            }
            c->body_ = 0;
        }
    }
}

// Time is saved up and spent in fixed steps: with a 0.02 step, a 0.05 frame runs two and carries
// 0.01 over. Transforms are synced before each step, so what a callback changes counts in the next
// one, and callbacks run after WriteBack, so they see the moved objects.
void PhysicsSystem::Tick(float scaledDt) {
    if (scaledDt <= 0.0f) return;
    accumulator_ += scaledDt;
    const float step = world_.settings().fixedStep;
    int steps = 0;
    // The 0.999 lets a sum that rounding left just short of a step still count as one; the
    // slightly negative remainder is cleared below.
    while (accumulator_ >= step * 0.999f && steps < 4) {
        SyncTransforms();
        world_.Step();
        WriteBack();
        Deliver();
        accumulator_ -= step;
        ++steps;
        ++steps_;
    }
    // After four steps the remaining time is dropped, so a long frame slows the simulation instead
    // of piling up work for later frames.
    if (accumulator_ < 0.0f || steps == 4) accumulator_ = 0.0f;
}

void PhysicsSystem::WriteBack() {
    for (const auto& h : bodies_) {
        Rigidbody* b = h.get();
        if (!b || b->id_ == 0 || b->isKinematic_) continue;
        const Pose pose = world_.BodyPose(b->id_);
        // A body that did not move leaves its transform alone.
        if (SamePose(pose, b->bodyWritten_)) continue;
        b->transform().SetPosition(pose.position);
        b->transform().SetRotation(pose.rotation);
        // Read back rather than copied from pose, so the next SyncTransforms compares like with
        // like and does not take this write for a move by game code.
        b->written_ = TransformPose(b->transform());
        b->bodyWritten_ = pose;
    }
}

// Listeners are the enabled components on the collider's own object and, if it is a different one,
// on its rigidbody's object. Handles are collected because a callback may destroy components
// further down the list.
void PhysicsSystem::Targets(Collider* self, std::vector<Handle<Component>>& out) const {
    out.clear();
    auto addAll = [&out](GameObject* go) {
        if (!go->activeInHierarchy()) return;
        for (const auto& c : go->components())
            if (c->enabled()) out.emplace_back(c.get());
    };
    addAll(self->gameObject());
    if (Rigidbody* rb = self->rigidbody_.get(); rb && rb->gameObject() != self->gameObject()) addAll(rb->gameObject());
}

void PhysicsSystem::SendTrigger(Collider* self, Collider* other) {
    Handle<Collider> otherHandle(other);
    Targets(self, targetScratch_);
    // Callbacks do not receive reports themselves, so the scratch list stays as it is while they run.
    for (const auto& t : targetScratch_) {
        // Checked again before each callback, as the previous one may have destroyed the other
        // collider.
        Collider* o = otherHandle.get();
        if (!o) return;
        if (Component* c = t.get(); c && c->isActiveAndEnabled()) c->OnTriggerStay(*o);
    }
}

void PhysicsSystem::SendCollision(Collider* self, Collider* other, const ContactPair& pair, bool selfIsA) {
    Targets(self, targetScratch_);
    if (targetScratch_.empty()) return;
    Handle<Collider> otherHandle(other);
    Collision collision;
    collision.collider = other;
    collision.gameObject = other->gameObject();
    collision.rigidbody = other->rigidbody_.get();
    collision.point = pair.point;
    // Both sides get the same contact, so the normal is flipped for B.
    collision.normal = selfIsA ? pair.normal : -pair.normal;
    const BodyId theirs = world_.ColliderBody(other->id_), mine = world_.ColliderBody(self->id_);
    // The other's velocity as seen from self: 1 for the other and 3 for self along an axis gives
    // -2.
    collision.relativeVelocity = world_.Velocity(theirs) - world_.Velocity(mine);
    for (const auto& t : targetScratch_) {
        if (!otherHandle) return;
        if (Component* c = t.get(); c && c->isActiveAndEnabled()) c->OnCollisionStay(collision);
    }
}

void PhysicsSystem::Deliver() {
    // The pairs are held in a member list, so callbacks that alter the world do not disturb the
    // loop.
    pairScratch_ = world_.TriggerPairs();
    for (const auto& pair : pairScratch_) {
        Handle<Collider> a(FindCollider(pair.a)), b(FindCollider(pair.b));
        if (a && b) SendTrigger(a.get(), b.get());
        // Tested again because the first callback round may have destroyed either collider.
        if (a && b) SendTrigger(b.get(), a.get());
    }
    pairScratch_ = world_.CollisionPairs();
    for (const auto& pair : pairScratch_) {
        Handle<Collider> a(FindCollider(pair.a)), b(FindCollider(pair.b));
        if (a && b) SendCollision(a.get(), b.get(), pair, true);
        if (a && b) SendCollision(b.get(), a.get(), pair, false);
    }
}

// Keeps the world's order and drops hits whose collider is gone or inactive.
std::vector<RaycastHit> PhysicsSystem::ToHits(const std::vector<WorldRayHit>& hits) const {
    std::vector<RaycastHit> out;
    for (const auto& h : hits)
        if (Collider* c = FindCollider(h.collider); c && c->isActiveAndEnabled())
            out.push_back({c, h.point, h.normal, h.distance});
    return out;
}

Transform* Collision::transform() const { return gameObject ? &gameObject->transform() : nullptr; }

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

// Takes the first of all hits rather than asking the world for one, so an inactive collider in
// front does not hide an active one behind it. On a miss, hit is left untouched.
bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance) {
    const auto hits = RaycastAll(origin, direction, maxDistance);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance) {
    auto& system = PhysicsSystem::Get();
    // Brings in transforms moved since the last step, so the ray meets objects where they are now.
    system.SyncTransforms();
    return system.ToHits(system.world().RaycastAll(origin, direction, maxDistance));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance) {
    return RaycastAll(ray.origin, ray.direction, maxDistance);
}

bool Physics::RaycastFromScreen(const Camera& camera, const Vec2& screenPoint, RaycastHit& hit, float maxDistance) {
    return Raycast(camera.ScreenPointToRay(screenPoint), hit, maxDistance);
}

Vec3 Physics::gravity() { return PhysicsSystem::Get().world().settings().gravity; }

void Physics::SetGravity(const Vec3& gravity) { PhysicsSystem::Get().world().settings().gravity = gravity; }

}  // namespace df
