#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Manifold.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace df {
namespace {

constexpr std::uint32_t kIndexBits = 20;
constexpr std::uint32_t kIndexMask = (1u << kIndexBits) - 1u;
constexpr float kBaumgarte = 0.2f;
constexpr float kSlop = 0.004f;
constexpr float kMaxCorrectionSpeed = 2.0f;
constexpr float kTouchTolerance = 0.01f;
constexpr int kMaxStepsPerAdvance = 8;
constexpr float kWarmShare = 0.8f;
constexpr std::uint64_t kSolidKey = 0x800000u;  // in a contact key: found by separating axes
constexpr int kPushIterations = 4;  // of last step's impulse a contact starts with
// Far above rounding (for shapes within some hundred metres of their frames): a probe is skipped by its
// bound only when the exact test would skip it too.
constexpr float kBoundTolerance = 1e-4f;
// The same for speeds (m/s, far above the rounding of a different order of the same sums at any speed
// below some hundred metres a second).
constexpr float kQuickTolerance = 1e-3f;

void Tangents(const glm::vec3& n, glm::vec3* t1, glm::vec3* t2) {
    const glm::vec3 a = std::abs(n.x) > 0.57f ? glm::vec3(0.0f, 1.0f, 0.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
    *t1 = glm::normalize(glm::cross(n, a));
    *t2 = glm::cross(n, *t1);
}

bool RayHitsBox(const Aabb& box, const glm::vec3& o, const glm::vec3& d, float maxDistance) {
    float enter = 0.0f, exit = maxDistance;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < box.min[a] || o[a] > box.max[a]) return false;
            continue;
        }
        float t0 = (box.min[a] - o[a]) / d[a];
        float t1 = (box.max[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    return true;
}

bool SamePair(const ContactPair& p, const ContactPair& q) { return p.a == q.a && p.b == q.b; }
bool PairLess(const ContactPair& p, const ContactPair& q) { return p.a != q.a ? p.a < q.a : p.b < q.b; }

// The pairs after the first `kept` (which are in order) sorted, then the two runs merged.
void SortAfterKept(std::vector<ContactPair>& pairs, std::size_t kept) {
    const auto middle = pairs.begin() + static_cast<std::ptrdiff_t>(kept);
    if (middle == pairs.end()) return;
    std::sort(middle, pairs.end(), PairLess);
    std::inplace_merge(pairs.begin(), middle, pairs.end(), PairLess);
}

}  // namespace

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : settings_(settings) {}

int PhysicsWorld::ColliderIndex(ColliderId id) const {
    if (id == 0) return -1;
    const int index = static_cast<int>((id & kIndexMask) - 1u);
    if (index < 0 || index >= static_cast<int>(colliders_.size())) return -1;
    const auto& c = colliders_[index];
    return c.alive && (c.generation & 0xFFFu) == (id >> kIndexBits) ? index : -1;
}

int PhysicsWorld::BodyIndex(BodyId id) const {
    if (id == 0) return -1;
    const int index = static_cast<int>((id & kIndexMask) - 1u);
    if (index < 0 || index >= static_cast<int>(bodies_.size())) return -1;
    const auto& b = bodies_[index];
    return b.alive && (b.generation & 0xFFFu) == (id >> kIndexBits) ? index : -1;
}

ColliderId PhysicsWorld::MakeColliderId(int index) const {
    return ((colliders_[index].generation & 0xFFFu) << kIndexBits) | static_cast<std::uint32_t>(index + 1);
}

ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
    int index;
    if (!freeColliders_.empty()) {
        index = freeColliders_.back();
        freeColliders_.pop_back();
    } else {
        index = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
    }
    auto& c = colliders_[index];
    c.generation = (c.generation + 1) & 0xFFFu;
    if (c.generation == 0) c.generation = 1;
    c.alive = true;
    c.trigger = desc.isTrigger;
    c.moved = true;
    c.shape = desc.shape;
    c.localPose = desc.pose;
    c.worldPose = desc.pose;
    c.friction = desc.friction;
    c.userData = desc.userData;
    c.group = desc.group;
    c.body = -1;
    RefreshShape(c);
    RefreshColliderPose(c);
    sweepOrder_.push_back(index);
    WakeAround(c.bounds);
    return MakeColliderId(index);
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    const int index = ColliderIndex(id);
    if (index < 0) return;
    auto& c = colliders_[index];
    if (c.body >= 0) {
        auto& list = bodies_[c.body].colliders;
        list.erase(std::remove(list.begin(), list.end(), index), list.end());
    }
    WakeAround(c.bounds);
    c.alive = false;
    c.body = -1;
    sweepOrder_.erase(std::remove(sweepOrder_.begin(), sweepOrder_.end(), index), sweepOrder_.end());
    freeColliders_.push_back(index);
}

void PhysicsWorld::RefreshShape(ColliderSlot& c) {
    ShapeProbes(c.shape, c.probes);
    c.solid = ConvexPolyhedron::FromShape(c.shape);
    c.solidSerial = ++solidSerial_;
}

bool PhysicsWorld::IsAlive(ColliderId id) const { return ColliderIndex(id) >= 0; }

void PhysicsWorld::RefreshColliderPose(ColliderSlot& c) {
    c.worldPose = c.body >= 0 ? bodies_[c.body].pose * c.localPose : c.localPose;
    c.bounds = ShapeBounds(c.shape, c.worldPose);
}

void PhysicsWorld::SetColliderPose(ColliderId id, const Pose& pose) {
    const int index = ColliderIndex(id);
    if (index < 0) return;
    auto& c = colliders_[index];
    c.localPose = pose;
    c.moved = true;
    RefreshColliderPose(c);
    if (c.body >= 0) WakeBody(c.body);
}

Pose PhysicsWorld::ColliderWorldPose(ColliderId id) const {
    const int index = ColliderIndex(id);
    return index < 0 ? Pose{} : colliders_[index].worldPose;
}

const Shape& PhysicsWorld::ColliderShape(ColliderId id) const {
    static const Shape none;
    const int index = ColliderIndex(id);
    return index < 0 ? none : colliders_[index].shape;
}

void PhysicsWorld::SetColliderShape(ColliderId id, const Shape& shape) {
    const int index = ColliderIndex(id);
    if (index < 0) return;
    auto& c = colliders_[index];
    WakeAround(c.bounds);
    c.shape = shape;
    c.moved = true;
    RefreshShape(c);
    RefreshColliderPose(c);
    if (c.body >= 0) WakeBody(c.body);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const int index = ColliderIndex(id);
    return index >= 0 && colliders_[index].trigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    const int index = ColliderIndex(id);
    if (index < 0) return;
    colliders_[index].trigger = isTrigger;
    colliders_[index].moved = true;
    WakeAround(colliders_[index].bounds);
}

void PhysicsWorld::SetFriction(ColliderId id, float friction) {
    const int index = ColliderIndex(id);
    if (index >= 0) colliders_[index].friction = friction;
}

std::uint32_t PhysicsWorld::CollisionGroup(ColliderId id) const {
    const int index = ColliderIndex(id);
    return index < 0 ? 0 : colliders_[index].group;
}

void PhysicsWorld::SetCollisionGroup(ColliderId id, std::uint32_t group) {
    const int index = ColliderIndex(id);
    if (index < 0 || colliders_[index].group == group) return;
    colliders_[index].group = group;
    colliders_[index].moved = true;
    WakeAround(colliders_[index].bounds);
}

std::uint64_t PhysicsWorld::UserData(ColliderId id) const {
    const int index = ColliderIndex(id);
    return index < 0 ? 0 : colliders_[index].userData;
}

Aabb PhysicsWorld::ColliderBounds(ColliderId id) const {
    const int index = ColliderIndex(id);
    return index < 0 ? Aabb{} : colliders_[index].bounds;
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
    const int index = ColliderIndex(id);
    if (index < 0 || colliders_[index].body < 0) return 0;
    const int b = colliders_[index].body;
    return ((bodies_[b].generation & 0xFFFu) << kIndexBits) | static_cast<std::uint32_t>(b + 1);
}

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
    int index;
    if (!freeBodies_.empty()) {
        index = freeBodies_.back();
        freeBodies_.pop_back();
    } else {
        index = static_cast<int>(bodies_.size());
        bodies_.emplace_back();
    }
    auto& b = bodies_[index];
    b.generation = (b.generation + 1) & 0xFFFu;
    if (b.generation == 0) b.generation = 1;
    b.alive = true;
    b.kinematic = desc.isKinematic;
    b.useGravity = desc.useGravity;
    b.sleeping = false;
    b.moved = true;
    b.pose = desc.pose;
    b.velocity = desc.velocity;
    b.angularVelocity = glm::vec3(0.0f);
    b.invMass = desc.mass > 0.0f ? 1.0f / desc.mass : 1.0f;
    b.invInertia = glm::vec3(b.invMass);
    b.drag = desc.drag;
    b.angularDrag = desc.angularDrag;
    b.sleepTime = 0.0f;
    b.colliders.clear();
    return ((b.generation & 0xFFFu) << kIndexBits) | static_cast<std::uint32_t>(index + 1);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    auto& b = bodies_[index];
    for (int ci : b.colliders) {
        auto& c = colliders_[ci];
        c.localPose = c.worldPose;
        c.body = -1;
        c.moved = true;
        WakeAround(c.bounds);
    }
    b.colliders.clear();
    b.alive = false;
    freeBodies_.push_back(index);
}

bool PhysicsWorld::IsBodyAlive(BodyId id) const { return BodyIndex(id) >= 0; }

void PhysicsWorld::AttachCollider(ColliderId collider, BodyId body, const Pose& localPose) {
    const int ci = ColliderIndex(collider);
    const int bi = BodyIndex(body);
    if (ci < 0 || bi < 0) return;
    auto& c = colliders_[ci];
    if (c.body >= 0) {
        auto& list = bodies_[c.body].colliders;
        list.erase(std::remove(list.begin(), list.end(), ci), list.end());
    }
    c.body = bi;
    c.localPose = localPose;
    c.moved = true;
    auto& b = bodies_[bi];
    b.colliders.push_back(ci);
    // The first collider gives the body its inertia.
    if (b.colliders.size() == 1) {
        const glm::vec3 unit = ShapeUnitInertia(c.shape);
        b.invInertia = b.invMass / glm::max(unit, glm::vec3(1e-6f));
    }
    RefreshColliderPose(c);
    WakeBody(bi);
}

void PhysicsWorld::DetachCollider(ColliderId collider) {
    const int ci = ColliderIndex(collider);
    if (ci < 0 || colliders_[ci].body < 0) return;
    auto& c = colliders_[ci];
    auto& list = bodies_[c.body].colliders;
    list.erase(std::remove(list.begin(), list.end(), ci), list.end());
    c.body = -1;
    c.localPose = c.worldPose;
    c.moved = true;
    WakeAround(c.bounds);
}

Pose PhysicsWorld::BodyPose(BodyId id) const {
    const int index = BodyIndex(id);
    return index < 0 ? Pose{} : bodies_[index].pose;
}

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    auto& b = bodies_[index];
    b.pose = pose;
    b.moved = true;
    for (int ci : b.colliders) {
        colliders_[ci].moved = true;
        RefreshColliderPose(colliders_[ci]);
    }
    if (!b.kinematic) WakeBody(index);
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    const int index = BodyIndex(id);
    return index < 0 ? glm::vec3(0.0f) : bodies_[index].velocity;
}

void PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& velocity) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    bodies_[index].velocity = velocity;
    WakeBody(index);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const int index = BodyIndex(id);
    return index < 0 ? glm::vec3(0.0f) : bodies_[index].angularVelocity;
}

void PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& velocity) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    bodies_[index].angularVelocity = velocity;
    WakeBody(index);
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const int index = BodyIndex(id);
    return index >= 0 && bodies_[index].kinematic;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    auto& b = bodies_[index];
    if (b.kinematic == kinematic) return;
    b.kinematic = kinematic;
    b.moved = true;
    if (kinematic) {
        b.velocity = glm::vec3(0.0f);
        b.angularVelocity = glm::vec3(0.0f);
        b.sleeping = false;
    } else {
        WakeBody(index);
    }
    for (int ci : b.colliders) colliders_[ci].moved = true;
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    bodies_[index].useGravity = useGravity;
    WakeBody(index);
}

void PhysicsWorld::SetBodyProperties(BodyId id, float mass, float drag, float angularDrag) {
    const int index = BodyIndex(id);
    if (index < 0) return;
    auto& b = bodies_[index];
    const float invMass = mass > 0.0f ? 1.0f / mass : b.invMass;
    if (invMass != b.invMass) {
        b.invInertia *= invMass / b.invMass;
        b.invMass = invMass;
    }
    b.drag = drag;
    b.angularDrag = angularDrag;
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const int index = BodyIndex(id);
    return index >= 0 && bodies_[index].sleeping;
}

void PhysicsWorld::WakeUp(BodyId id) {
    const int index = BodyIndex(id);
    if (index >= 0) WakeBody(index);
}

float PhysicsWorld::SweepMargin(const ColliderSlot& c) const {
    if (!IsAwakeDynamic(c.body)) return 0.0f;
    const auto& b = bodies_[c.body];
    const float radius = glm::length(c.bounds.Extents());
    return (glm::length(b.velocity) + glm::length(b.angularVelocity) * radius) * settings_.fixedStep;
}

bool PhysicsWorld::IsDynamic(int body) const { return body >= 0 && !bodies_[body].kinematic; }

bool PhysicsWorld::IsAwakeDynamic(int body) const { return IsDynamic(body) && !bodies_[body].sleeping; }

void PhysicsWorld::WakeBody(int body) {
    auto& b = bodies_[body];
    if (b.kinematic) return;
    b.sleeping = false;
    b.sleepTime = 0.0f;
}

void PhysicsWorld::WakeAround(const Aabb& box) {
    const Aabb grown = box.Expanded(settings_.contactMargin);
    for (auto& c : colliders_)
        if (c.alive && c.body >= 0 && bodies_[c.body].sleeping && c.bounds.Overlaps(grown)) WakeBody(c.body);
}

int PhysicsWorld::Advance(float dt) {
    if (dt <= 0.0f) return 0;
    accumulator_ += dt;
    int steps = 0;
    const float step = settings_.fixedStep;
    while (accumulator_ >= step * 0.999f && steps < kMaxStepsPerAdvance) {
        Step();
        accumulator_ -= step;
        ++steps;
    }
    if (accumulator_ < 0.0f || steps == kMaxStepsPerAdvance) accumulator_ = 0.0f;
    return steps;
}

void PhysicsWorld::Step() {
    const float dt = settings_.fixedStep;
    IntegrateVelocities(dt);
    UpdateColliders();
    FindPairs();
    SolveContacts(dt);
    StoreWarm();
    IntegratePositions(dt);
    UpdateSleep(dt);
}

void PhysicsWorld::IntegrateVelocities(float dt) {
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) {
        auto& b = bodies_[i];
        if (!b.alive || !IsAwakeDynamic(i)) continue;
        if (b.useGravity) b.velocity += settings_.gravity * dt;
        b.velocity /= 1.0f + b.drag * dt;
        b.angularVelocity /= 1.0f + b.angularDrag * dt;
    }
}

void PhysicsWorld::UpdateColliders() {
    for (auto& c : colliders_) {
        if (!c.alive) continue;
        if (c.body >= 0 && bodies_[c.body].moved) {
            c.moved = true;
            RefreshColliderPose(c);
        }
    }
    for (auto& b : bodies_) b.moved = false;
}

void PhysicsWorld::FindPairs() {
    contacts_.clear();
    std::swap(solidPairs_, solidPairsNext_);
    solidPairsNext_.Clear(solidPairs_.size());
    std::swap(previousTriggers_, triggerPairs_);
    std::swap(previousCollisions_, collisionPairs_);
    triggerPairs_.clear();
    collisionPairs_.clear();

    // Pairs where neither side moved keep last step's answer; resting pieces cost nothing.
    auto stillValid = [&](const ContactPair& p) {
        const int a = ColliderIndex(p.a), b = ColliderIndex(p.b);
        return a >= 0 && b >= 0 && !colliders_[a].moved && !colliders_[b].moved;
    };
    for (const auto& p : previousTriggers_)
        if (stillValid(p)) triggerPairs_.push_back(p);
    for (const auto& p : previousCollisions_)
        if (stillValid(p)) collisionPairs_.push_back(p);
    const std::size_t keptTriggers = triggerPairs_.size(), keptCollisions = collisionPairs_.size();

    // Sweep along x; the order is kept between steps so the insertion sort is nearly free.
    auto key = [&](int i) { return colliders_[i].bounds.min.x; };
    for (std::size_t i = 1; i < sweepOrder_.size(); ++i) {
        const int v = sweepOrder_[i];
        std::size_t j = i;
        while (j > 0 && key(sweepOrder_[j - 1]) > key(v)) {
            sweepOrder_[j] = sweepOrder_[j - 1];
            --j;
        }
        sweepOrder_[j] = v;
    }
    const float margin = settings_.contactMargin;
    // Worked out once a step: a sleeper woken on the way has no speed, so its margin stays 0.
    sweepMargins_.assign(colliders_.size(), 0.0f);
    float maxSweep = 0.0f;
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i].alive) {
            sweepMargins_[i] = SweepMargin(colliders_[i]);
            maxSweep = std::max(maxSweep, sweepMargins_[i]);
        }

    // Grouped colliders (a shower of pieces) are swept against the others only, so a dense group
    // costs nothing among itself; a second group is swept against the first too. The sweep reads
    // only boxes, kept side by side in sweep order (nothing it reads changes while pairs are handled).
    plainBoxes_.clear();
    groupedBoxes_.clear();
    std::uint32_t firstGroup = 0;
    bool severalGroups = false;
    for (const int i : sweepOrder_) {
        const ColliderSlot& c = colliders_[i];
        const SweepBox box{c.bounds, sweepMargins_[i], c.group, i, c.moved};
        if (c.group == 0) {
            plainBoxes_.push_back(box);
            continue;
        }
        groupedBoxes_.push_back(box);
        if (firstGroup == 0) firstGroup = c.group;
        severalGroups |= c.group != firstGroup;
    }
    // Tests a against the colliders of `list` from index `from` on (sorted by min x) that start
    // within its reach.
    auto sweep = [&](const SweepBox& a, const std::vector<SweepBox>& list, std::size_t from) {
        // Nothing past a's own reach plus the fastest other's can touch it.
        const float maxX = a.bounds.max.x + margin + a.sweep + maxSweep;
        for (std::size_t j = from; j < list.size(); ++j) {
            const SweepBox& b = list[j];
            if (b.bounds.min.x > maxX) break;
            if (!a.moved && !b.moved) continue;
            if (a.group != 0 && a.group == b.group) continue;
            if (!a.bounds.Expanded(margin + a.sweep + b.sweep).Overlaps(b.bounds)) continue;
            HandlePair(a.index, b.index);
        }
    };
    // Each pair once: from the collider that starts first (ties go to the plain one).
    std::size_t grouped = 0;
    for (std::size_t i = 0; i < plainBoxes_.size(); ++i) {
        const SweepBox& a = plainBoxes_[i];
        sweep(a, plainBoxes_, i + 1);
        const float x = a.bounds.min.x;
        while (grouped < groupedBoxes_.size() && groupedBoxes_[grouped].bounds.min.x < x) ++grouped;
        sweep(a, groupedBoxes_, grouped);
    }
    std::size_t plain = 0;
    for (std::size_t i = 0; i < groupedBoxes_.size(); ++i) {
        const SweepBox& a = groupedBoxes_[i];
        const float x = a.bounds.min.x;
        while (plain < plainBoxes_.size() && plainBoxes_[plain].bounds.min.x <= x) ++plain;
        sweep(a, plainBoxes_, plain);
        if (severalGroups) sweep(a, groupedBoxes_, i + 1);
    }
    for (auto& c : colliders_) c.moved = false;
    // Kept pairs come sorted from last step; only new ones need a sort.
    SortAfterKept(triggerPairs_, keptTriggers);
    SortAfterKept(collisionPairs_, keptCollisions);
    triggerPairs_.erase(std::unique(triggerPairs_.begin(), triggerPairs_.end(), SamePair), triggerPairs_.end());
    collisionPairs_.erase(std::unique(collisionPairs_.begin(), collisionPairs_.end(), SamePair),
                          collisionPairs_.end());
}

void PhysicsWorld::HandlePair(int ia, int ib) {
    if (ia > ib) std::swap(ia, ib);
    const auto& a = colliders_[ia];
    const auto& b = colliders_[ib];
    if (a.body >= 0 && a.body == b.body) return;
    if (a.trigger || b.trigger) {
        // As with solids, a report needs a body on at least one side.
        if (a.body < 0 && b.body < 0) return;
        if (Overlap(ia, ib)) triggerPairs_.push_back({MakeColliderId(ia), MakeColliderId(ib), {}, {}});
        return;
    }
    if (!IsDynamic(a.body) && !IsDynamic(b.body)) return;
    // A sleeper is woken by a fixed collider that moved into it; it stays asleep under its own last move.
    for (int side = 0; side < 2; ++side) {
        const auto& self = side == 0 ? a : b;
        const auto& other = side == 0 ? b : a;
        if (IsDynamic(self.body) && bodies_[self.body].sleeping && other.moved && !IsDynamic(other.body)) {
            glm::vec3 p, n;
            const std::size_t before = contacts_.size();
            if (GenerateContacts(ia, ib, &p, &n)) WakeBody(self.body);
            contacts_.resize(before);
        }
    }
    glm::vec3 point, normal;
    if (GenerateContacts(ia, ib, &point, &normal))
        collisionPairs_.push_back({MakeColliderId(ia), MakeColliderId(ib), point, normal});
}

bool PhysicsWorld::GenerateContacts(int ia, int ib, glm::vec3* point, glm::vec3* normal) {
    // Two moving solids: probes would find dozens of points where four carry them.
    if (colliders_[ia].solid && colliders_[ib].solid && IsDynamic(colliders_[ia].body) &&
        IsDynamic(colliders_[ib].body))
        return SolidContacts(ia, ib, point, normal);
    bool touching = false;
    float deepest = std::numeric_limits<float>::infinity();
    const float margin = settings_.contactMargin;
    for (int side = 0; side < 2; ++side) {
        const int is = side == 0 ? ia : ib;
        const int io = side == 0 ? ib : ia;
        const auto& self = colliders_[is];
        const auto& other = colliders_[io];
        if (!IsDynamic(self.body)) continue;
        const bool emit = IsAwakeDynamic(self.body);
        // Fast pieces see surfaces they will reach this step, so they cannot pass through thin floors.
        // A sleeper's probes only tell whether it touches, which needs them nearer still.
        // Against another moving piece only the speed between them counts: pieces falling together
        // do not close on each other.
        float sweep = sweepMargins_[is];
        if (emit && IsAwakeDynamic(other.body)) {
            const auto& A = bodies_[self.body];
            const auto& B = bodies_[other.body];
            sweep = (glm::length(A.velocity - B.velocity) +
                     glm::length(A.angularVelocity) * glm::length(self.bounds.Extents()) +
                     glm::length(B.angularVelocity) * glm::length(other.bounds.Extents())) *
                    settings_.fixedStep;
        }
        const float reach = emit ? margin + sweep : std::min(margin, kTouchTolerance);
        const bool wakeOther = IsAwakeDynamic(other.body) ? false : IsDynamic(other.body);
        // The whole shape is out of reach when its bounding sphere is.
        const glm::vec3 centre = other.worldPose.InverseTransformPoint(self.bounds.Center());
        const float radius = glm::length(self.bounds.Extents());
        const float friction = std::sqrt(self.friction * other.friction);
        glm::vec3 centreNormal;
        const float centreDistance = ShapeLocalDistance(other.shape, centre, &centreNormal);
        if (centreDistance - radius >= reach) continue;
        // A convex shape's signed distance lies above its tangent plane at the centre, so a probe whose
        // plane distance is already out of reach is out of reach: the far side of a piece costs one dot
        // product per probe. A container is no convex shape, but each of its boxes is: only the boxes
        // in reach of the piece are tested, each with its own plane.
        const bool container = other.shape.type == ShapeType::Container;
        const float cutoff = reach + kBoundTolerance;
        nearParts_.clear();
        if (container) {
            const auto& parts = *other.shape.parts;
            const glm::vec3 inShape = centre - other.shape.center;
            for (int i = 0; i < static_cast<int>(parts.size()); ++i) {
                const OrientedBox& part = parts[i];
                glm::vec3 pn;
                const float d =
                    BoxSignedDistance(part.halfExtents, glm::conjugate(part.rotation) * (inShape - part.center), &pn);
                if (d - radius >= cutoff) continue;
                nearParts_.push_back({i, d, part.rotation * pn, inShape});
            }
            if (nearParts_.empty()) continue;
        }
        // Probes go straight from this shape's frame into the other's with one matrix.
        const glm::quat toOther = glm::conjugate(other.worldPose.rotation) * self.worldPose.rotation;
        const glm::mat3 rotation = glm::mat3_cast(toOther);
        const glm::vec3 offset = other.worldPose.InverseTransformPoint(self.worldPose.position);
        // A box meets a box much larger than itself (a floor, a table) first with a corner and rests on it
        // on its corners. Against anything smaller or thinner two boxes can cross with no corner of either
        // inside the other, and on a curved surface a box touches between its corners: there the edge and
        // face probes hold them apart.
        const bool cornersOnly = self.shape.type == ShapeType::Box && other.shape.type == ShapeType::Box &&
                                 std::min({other.shape.halfExtents.x, other.shape.halfExtents.y,
                                           other.shape.halfExtents.z}) >= radius;
        for (std::size_t k = 0; k < self.probes.size(); ++k) {
            const Probe& probe = self.probes[k];
            if (cornersOnly && !probe.corner) continue;
            const glm::vec3 local = rotation * probe.local + offset;
            glm::vec3 ln;
            float d;
            if (container) {
                d = ContainerDistance(other.shape, local, &ln, reach + probe.radius, probe.radius, cutoff) - probe.radius;
            } else {
                if (centreDistance + glm::dot(centreNormal, local - centre) - probe.radius >= cutoff) continue;
                d = ShapeLocalDistance(other.shape, local, &ln, reach + probe.radius) - probe.radius;
            }
            if (d >= reach) continue;
            const glm::vec3 p = self.worldPose.TransformPoint(probe.local);
            const glm::vec3 n = other.worldPose.TransformDirection(ln);
            const glm::vec3 contactPoint = p - n * probe.radius;
            if (d < kTouchTolerance) {
                touching = true;
                if (d < deepest) {
                    deepest = d;
                    *point = contactPoint;
                    *normal = side == 0 ? n : -n;
                }
            }
            if (!emit) continue;
            contacts_.push_back({self.body, other.body, contactPoint, n, d, friction,
                                 (static_cast<std::uint64_t>(is) << 44) | (static_cast<std::uint64_t>(io) << 24) | k});
            if (wakeOther) {
                const float approach = -glm::dot(bodies_[self.body].velocity, n);
                if (approach > settings_.wakeSpeed) WakeBody(other.body);
            }
        }
    }
    return touching;
}

bool PhysicsWorld::SolidContacts(int ia, int ib, glm::vec3* point, glm::vec3* normal) {
    const auto& ca = colliders_[ia];
    const auto& cb = colliders_[ib];
    const bool awakeA = IsAwakeDynamic(ca.body), awakeB = IsAwakeDynamic(cb.body);
    // As with probes: the speed between two moving pieces, a piece's own against a sleeper, and only
    // touching distance between two sleepers.
    float reach = std::min(settings_.contactMargin, kTouchTolerance);
    if (awakeA && awakeB) {
        const auto& A = bodies_[ca.body];
        const auto& B = bodies_[cb.body];
        reach = settings_.contactMargin +
                (glm::length(A.velocity - B.velocity) + glm::length(A.angularVelocity) * glm::length(ca.bounds.Extents()) +
                 glm::length(B.angularVelocity) * glm::length(cb.bounds.Extents())) *
                    settings_.fixedStep;
    } else if (awakeA || awakeB) {
        reach = settings_.contactMargin + sweepMargins_[awakeA ? ia : ib];
    }
    // Bounding spheres out of reach: nothing to find, nothing worth keeping for next step.
    const glm::vec3 centreA = ca.worldPose.TransformPoint(ca.solid->centre);
    const glm::vec3 centreB = cb.worldPose.TransformPoint(cb.solid->centre);
    if (glm::length(centreB - centreA) - ca.solid->radius - cb.solid->radius > reach) return false;
    const std::uint64_t pair = (static_cast<std::uint64_t>(ia) << 32) | static_cast<std::uint64_t>(ib);
    // A collider index given to a new collider, or a collider given a new shape, finds nothing cached.
    const std::uint64_t shapes = (static_cast<std::uint64_t>(ca.solidSerial) << 32) | cb.solidSerial;
    ManifoldCache cache = CachedSolidPair(pair, shapes);
    Manifold m;
    const bool near = ConvexManifold(*ca.solid, ca.worldPose, *cb.solid, cb.worldPose, reach, &m, &cache);
    KeepSolidPair(pair, shapes, cache);
    if (!near) return false;
    // One set of points for the pair, pushing the awake body (A's, when both are) off the other.
    const int self = awakeA ? ca.body : cb.body;
    const int other = awakeA ? cb.body : ca.body;
    const glm::vec3 n = awakeA ? -m.normal : m.normal;
    const bool wakeOther = !IsAwakeDynamic(other);
    const float friction = std::sqrt(ca.friction * cb.friction);
    bool touching = false;
    float deepest = std::numeric_limits<float>::infinity();
    for (int k = 0; k < m.count; ++k) {
        const ManifoldPoint& p = m.points[k];
        if (p.separation < kTouchTolerance) {
            touching = true;
            if (p.separation < deepest) {
                deepest = p.separation;
                *point = p.point;
                *normal = -m.normal;
            }
        }
        if (!awakeA && !awakeB) continue;
        // Marked apart from the probes' keys, which count probes from 0.
        const std::uint64_t key = (static_cast<std::uint64_t>(ia) << 44) | (static_cast<std::uint64_t>(ib) << 24) |
                                  kSolidKey | (p.feature & 0x7FFFFFu);
        contacts_.push_back({self, other, p.point, n, p.separation, friction, key});
        if (wakeOther && -glm::dot(bodies_[self].velocity, n) > settings_.wakeSpeed) WakeBody(other);
    }
    return touching;
}

ManifoldCache PhysicsWorld::CachedSolidPair(std::uint64_t pair, std::uint64_t shapes) const {
    const SolidPairEntry* e = solidPairs_.Find(pair);
    return e && e->shapes == shapes ? e->cache : ManifoldCache{};
}

void PhysicsWorld::KeepSolidPair(std::uint64_t pair, std::uint64_t shapes, const ManifoldCache& cache) {
    solidPairsNext_.Put(pair, {shapes, cache});
}

float PhysicsWorld::ContainerDistance(const Shape& shape, const glm::vec3& local, glm::vec3* normal, float below,
                                      float probeRadius, float cutoff) const {
    // The nearest of the boxes in reach, as the full container distance finds it (the first of equals).
    const glm::vec3 p = local - shape.center;
    const auto& parts = *shape.parts;
    float d = std::numeric_limits<float>::infinity();
    glm::vec3 n(0.0f, 1.0f, 0.0f);
    for (const NearPart& near : nearParts_) {
        if (near.distance + glm::dot(near.normal, p - near.centre) - probeRadius >= cutoff) continue;
        const OrientedBox& part = parts[near.part];
        glm::vec3 pn;
        const float s = BoxSignedDistance(part.halfExtents, glm::conjugate(part.rotation) * (p - part.center), &pn, below);
        if (s < d) {
            d = s;
            n = part.rotation * pn;
        }
    }
    if (d >= below) return std::numeric_limits<float>::infinity();
    *normal = n;
    return d;
}

bool PhysicsWorld::Overlap(int ia, int ib) const {
    const auto& a = colliders_[ia];
    const auto& b = colliders_[ib];
    for (int side = 0; side < 2; ++side) {
        const auto& self = side == 0 ? a : b;
        const auto& other = side == 0 ? b : a;
        for (const auto& probe : self.probes)
            if (ShapeSignedDistance(other.shape, other.worldPose, self.worldPose.TransformPoint(probe.local),
                                    nullptr) <= probe.radius)
                return true;
        if (ShapeSignedDistance(other.shape, other.worldPose, self.bounds.Center(), nullptr) <= 0.0f) return true;
    }
    return false;
}

glm::vec3 PhysicsWorld::WorldInvInertiaTimes(const BodySlot& b, const glm::vec3& v) const {
    const glm::vec3 local = glm::conjugate(b.pose.rotation) * v;
    return b.pose.rotation * (b.invInertia * local);
}

void PhysicsWorld::PrepareContact(SolverContact& c) {
    // Angular responses per unit impulse and the effective masses, worked out once per step, when the
    // contact first pushes: a contact that never does (most of the speculative ones) costs only its test.
    const auto& A = bodies_[c.a];
    c.response = static_cast<int>(responses_.size());
    Response& r = responses_.emplace_back();
    Tangents(c.normal, &r.t1, &r.t2);
    r.angA[0] = WorldInvInertiaTimes(A, glm::cross(c.ra, c.normal));
    r.angA[1] = WorldInvInertiaTimes(A, glm::cross(c.ra, r.t1));
    r.angA[2] = WorldInvInertiaTimes(A, glm::cross(c.ra, r.t2));
    if (c.bMoves) {
        const auto& B = bodies_[c.b];
        r.angB[0] = WorldInvInertiaTimes(B, glm::cross(c.rb, c.normal));
        r.angB[1] = WorldInvInertiaTimes(B, glm::cross(c.rb, r.t1));
        r.angB[2] = WorldInvInertiaTimes(B, glm::cross(c.rb, r.t2));
    }
    const glm::vec3 dirs[3] = {c.normal, r.t1, r.t2};
    float masses[3];
    for (int k = 0; k < 3; ++k) {
        float m = A.invMass + glm::dot(dirs[k], glm::cross(r.angA[k], c.ra));
        if (c.bMoves) m += bodies_[c.b].invMass + glm::dot(dirs[k], glm::cross(r.angB[k], c.rb));
        masses[k] = m > 0.0f ? 1.0f / m : 0.0f;
    }
    r.normalMass = masses[0];
    r.tangentMass1 = masses[1];
    r.tangentMass2 = masses[2];
}

void PhysicsWorld::SolveContacts(float dt) {
    // Contacts between moving solids first, those with fixed shapes after: each iteration then ends
    // with the floor holding what lies on it, so a landing heap does not push its lowest piece in.
    if (std::any_of(contacts_.begin(), contacts_.end(), [](const Contact& c) { return c.key & kSolidKey; })) {
        contactOrder_.clear();
        for (const Contact& c : contacts_)
            if (c.key & kSolidKey) contactOrder_.push_back(c);
        for (const Contact& c : contacts_)
            if (!(c.key & kSolidKey)) contactOrder_.push_back(c);
        std::swap(contacts_, contactOrder_);
    }
    solver_.resize(contacts_.size());
    responses_.clear();
    if (contacts_.empty()) {
        SolvePenetration();  // clears last step's push
        return;
    }
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const Contact& found = contacts_[i];
        SolverContact& c = solver_[i];
        const auto& A = bodies_[found.a];
        c.a = found.a;
        c.b = found.b;
        c.normal = found.normal;
        c.friction = found.friction;
        c.ra = found.point - A.pose.position;
        c.bMoves = IsAwakeDynamic(found.b);
        c.rb = found.b >= 0 ? found.point - bodies_[found.b].pose.position : glm::vec3(0.0f);
        c.raCrossN = glm::cross(c.ra, c.normal);
        c.rbCrossN = glm::cross(c.rb, c.normal);
        c.response = -1;
        c.pp = 0.0f;
        // Speculative when apart: the gap may close this step. Sinking in is undone by the position pass,
        // which leaves no speed behind, so pieces do not bounce out of each other.
        const float separation = found.separation;
        c.bias = separation > 0.0f ? -separation / dt : 0.0f;
        c.push = separation < -kSlop ? std::min(kBaumgarte * (-separation - kSlop) / dt, kMaxCorrectionSpeed) : 0.0f;
        const WarmImpulse* warm = warm_.Find(found.key);
        c.pn = warm ? warm->pn * kWarmShare : 0.0f;
        c.pt1 = warm ? warm->pt1 * kWarmShare : 0.0f;
        c.pt2 = warm ? warm->pt2 * kWarmShare : 0.0f;
        if (c.pn != 0.0f || c.pt1 != 0.0f || c.pt2 != 0.0f || c.push > 0.0f) PrepareContact(c);
    }
    // The iterations touch only speeds: kept side by side, a heap's bodies stay in cache.
    motion_.resize(bodies_.size());
    for (std::size_t i = 0; i < bodies_.size(); ++i)
        motion_[i] = {bodies_[i].velocity, bodies_[i].angularVelocity, bodies_[i].invMass};
    auto pointVelocity = [&](int body, const glm::vec3& r) {
        if (body < 0) return glm::vec3(0.0f);
        const Motion& m = motion_[body];
        return m.velocity + glm::cross(m.angularVelocity, r);
    };
    // A zero impulse changes no speed, so it is not applied.
    auto apply = [&](const SolverContact& c, const Response& r, int k, const glm::vec3& dir, float impulse) {
        if (impulse == 0.0f) return;
        Motion& A = motion_[c.a];
        A.velocity += dir * (impulse * A.invMass);
        A.angularVelocity += r.angA[k] * impulse;
        if (c.bMoves) {
            Motion& B = motion_[c.b];
            B.velocity -= dir * (impulse * B.invMass);
            B.angularVelocity -= r.angB[k] * impulse;
        }
    };
    // Last step's impulses first: a resting heap starts from the answer it had, not from nothing.
    for (auto& c : solver_) {
        if (c.response < 0) continue;
        const Response& r = responses_[c.response];
        apply(c, r, 0, c.normal, c.pn);
        apply(c, r, 1, r.t1, c.pt1);
        apply(c, r, 2, r.t2, c.pt2);
    }
    for (int it = 0; it < settings_.velocityIterations; ++it) {
        for (auto& c : solver_) {
            if (c.response < 0) {
                // Most speculative contacts never push: the normal speed from the crosses made once
                // turns them away, with room for its rounding; the rest take the exact test below.
                const Motion& A = motion_[c.a];
                float quick = glm::dot(A.velocity, c.normal) + glm::dot(A.angularVelocity, c.raCrossN);
                if (c.b >= 0) {
                    const Motion& B = motion_[c.b];
                    quick -= glm::dot(B.velocity, c.normal) + glm::dot(B.angularVelocity, c.rbCrossN);
                }
                if (c.bias - quick < -kQuickTolerance) continue;
            }
            const glm::vec3 rel = pointVelocity(c.a, c.ra) - pointVelocity(c.b, c.rb);
            const float vn = glm::dot(rel, c.normal);
            // Not pushing and not closing faster than its gap allows: nothing to do, friction included.
            if (c.response < 0) {
                if (!(c.bias - vn > 0.0f)) continue;
                PrepareContact(c);
            }
            const Response& r = responses_[c.response];
            float dp = (c.bias - vn) * r.normalMass;
            const float pn = std::max(c.pn + dp, 0.0f);
            dp = pn - c.pn;
            c.pn = pn;
            apply(c, r, 0, c.normal, dp);
            // Not pushing and no friction held: friction's limit is zero, so it would apply nothing.
            if (c.pn == 0.0f && c.pt1 == 0.0f && c.pt2 == 0.0f) continue;

            const glm::vec3 rel2 = pointVelocity(c.a, c.ra) - pointVelocity(c.b, c.rb);
            const float limit = c.friction * c.pn;
            float d1 = -glm::dot(rel2, r.t1) * r.tangentMass1;
            const float p1 = glm::clamp(c.pt1 + d1, -limit, limit);
            d1 = p1 - c.pt1;
            c.pt1 = p1;
            float d2 = -glm::dot(rel2, r.t2) * r.tangentMass2;
            const float p2 = glm::clamp(c.pt2 + d2, -limit, limit);
            d2 = p2 - c.pt2;
            c.pt2 = p2;
            apply(c, r, 1, r.t1, d1);
            apply(c, r, 2, r.t2, d2);
        }
    }
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        bodies_[i].velocity = motion_[i].velocity;
        bodies_[i].angularVelocity = motion_[i].angularVelocity;
    }
    SolvePenetration();
}

void PhysicsWorld::SolvePenetration() {
    for (auto& b : bodies_) {
        b.pushVelocity = glm::vec3(0.0f);
        b.pushSpin = glm::vec3(0.0f);
    }
    auto pushAt = [&](int body, const glm::vec3& r) {
        const auto& b = bodies_[body];
        return b.pushVelocity + glm::cross(b.pushSpin, r);
    };
    for (int it = 0; it < kPushIterations; ++it)
        for (auto& c : solver_) {
            if (c.push <= 0.0f) continue;
            const Response& r = responses_[c.response];
            float vn = glm::dot(pushAt(c.a, c.ra), c.normal);
            if (c.bMoves) vn -= glm::dot(pushAt(c.b, c.rb), c.normal);
            float dp = (c.push - vn) * r.normalMass;
            const float pp = std::max(c.pp + dp, 0.0f);
            dp = pp - c.pp;
            c.pp = pp;
            auto& A = bodies_[c.a];
            A.pushVelocity += c.normal * (dp * A.invMass);
            A.pushSpin += r.angA[0] * dp;
            if (c.bMoves) {
                auto& B = bodies_[c.b];
                B.pushVelocity -= c.normal * (dp * B.invMass);
                B.pushSpin -= r.angB[0] * dp;
            }
        }
}

void PhysicsWorld::StoreWarm() {
    warm_.Clear(contacts_.size());
    for (std::size_t k = 0; k < contacts_.size(); ++k)
        warm_.Put(contacts_[k].key, {solver_[k].pn, solver_[k].pt1, solver_[k].pt2});
}

void PhysicsWorld::IntegratePositions(float dt) {
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) {
        auto& b = bodies_[i];
        if (!b.alive || !IsAwakeDynamic(i)) continue;
        b.pose.position += (b.velocity + b.pushVelocity) * dt;
        const glm::vec3 w = b.angularVelocity + b.pushSpin;
        const glm::quat spin(0.0f, w.x, w.y, w.z);
        b.pose.rotation = glm::normalize(b.pose.rotation + spin * b.pose.rotation * (0.5f * dt));
        b.moved = true;
    }
}

void PhysicsWorld::UpdateSleep(float dt) {
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i) {
        auto& b = bodies_[i];
        if (!b.alive || !IsAwakeDynamic(i)) continue;
        if (glm::length(b.velocity) < settings_.sleepLinearSpeed &&
            glm::length(b.angularVelocity) < settings_.sleepAngularSpeed) {
            b.sleepTime += dt;
            if (b.sleepTime >= settings_.sleepDelay) {
                b.sleeping = true;
                b.velocity = glm::vec3(0.0f);
                b.angularVelocity = glm::vec3(0.0f);
            }
        } else {
            b.sleepTime = 0.0f;
        }
    }
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           WorldRayHit* hit) const {
    const auto hits = RaycastAll(origin, direction, maxDistance);
    if (hits.empty()) return false;
    if (hit) *hit = hits.front();
    return true;
}

std::vector<WorldRayHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                                 float maxDistance) const {
    std::vector<WorldRayHit> hits;
    const float len = glm::length(direction);
    if (len <= 0.0f) return hits;
    const glm::vec3 dir = direction / len;
    for (int i = 0; i < static_cast<int>(colliders_.size()); ++i) {
        const auto& c = colliders_[i];
        if (!c.alive || !RayHitsBox(c.bounds, origin, dir, maxDistance)) continue;
        ShapeRayHit h;
        if (ShapeRaycast(c.shape, c.worldPose, origin, dir, maxDistance, &h))
            hits.push_back({MakeColliderId(i), h.distance, h.point, h.normal});
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const WorldRayHit& x, const WorldRayHit& y) { return x.distance < y.distance; });
    return hits;
}

int PhysicsWorld::ColliderCount() const {
    return static_cast<int>(std::count_if(colliders_.begin(), colliders_.end(), [](auto& c) { return c.alive; }));
}

int PhysicsWorld::AwakeBodyCount() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(bodies_.size()); ++i)
        if (bodies_[i].alive && IsAwakeDynamic(i)) ++n;
    return n;
}

}  // namespace df
