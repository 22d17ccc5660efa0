#pragma once
// Rigid bodies, colliders, trigger and collision reports, ray casts. Plain data and ids, no objects: the
// component layer maps ids to the scene. Ids carry a generation, so a stale id is simply not alive.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Manifold.h"
#include "engine/physics/Shape.h"
#include "engine/physics/StepTable.h"

namespace df {

using ColliderId = std::uint32_t;  // 0 = none
using BodyId = std::uint32_t;      // 0 = none

struct ColliderDesc {
    Shape shape;
    Pose pose;  // world pose, or the pose relative to the body once attached
    bool isTrigger = false;
    float friction = 0.5f;
    std::uint64_t userData = 0;
    // Colliders of the same non-zero group never touch or report each other (a shower of pieces
    // that only needs to land on what lies below it).
    std::uint32_t group = 0;
};

struct BodyDesc {
    Pose pose;
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    glm::vec3 velocity{0.0f};
    float drag = 0.0f;
    float angularDrag = 0.05f;
};

struct WorldRayHit {
    ColliderId collider = 0;
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// A trigger and a collider that overlaps it, or two solids in contact (a is the lower id).
struct ContactPair {
    ColliderId a = 0;
    ColliderId b = 0;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // from b towards a
};

struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float fixedStep = 1.0f / 60.0f;
    int velocityIterations = 8;
    float contactMargin = 0.02f;
    float sleepLinearSpeed = 0.1f;
    float sleepAngularSpeed = 0.2f;
    float sleepDelay = 0.5f;
    float wakeSpeed = 0.3f;
};

class PhysicsWorld {
public:
    explicit PhysicsWorld(const PhysicsSettings& settings = {});

    PhysicsSettings& settings() { return settings_; }

    ColliderId CreateCollider(const ColliderDesc& desc);
    void DestroyCollider(ColliderId id);
    bool IsAlive(ColliderId id) const;
    void SetColliderPose(ColliderId id, const Pose& pose);  // world pose, or relative to its body
    Pose ColliderWorldPose(ColliderId id) const;
    const Shape& ColliderShape(ColliderId id) const;
    void SetColliderShape(ColliderId id, const Shape& shape);
    bool IsTrigger(ColliderId id) const;
    void SetTrigger(ColliderId id, bool isTrigger);
    void SetFriction(ColliderId id, float friction);
    std::uint32_t CollisionGroup(ColliderId id) const;
    void SetCollisionGroup(ColliderId id, std::uint32_t group);
    std::uint64_t UserData(ColliderId id) const;
    Aabb ColliderBounds(ColliderId id) const;
    BodyId ColliderBody(ColliderId id) const;

    BodyId CreateBody(const BodyDesc& desc);
    void DestroyBody(BodyId id);  // its colliders stay, as static ones
    bool IsBodyAlive(BodyId id) const;
    void AttachCollider(ColliderId collider, BodyId body, const Pose& localPose);
    void DetachCollider(ColliderId collider);  // stays where it is, as a static collider
    Pose BodyPose(BodyId id) const;
    void SetBodyPose(BodyId id, const Pose& pose);
    glm::vec3 Velocity(BodyId id) const;
    void SetVelocity(BodyId id, const glm::vec3& velocity);
    glm::vec3 AngularVelocity(BodyId id) const;
    void SetAngularVelocity(BodyId id, const glm::vec3& velocity);
    bool IsKinematic(BodyId id) const;
    void SetKinematic(BodyId id, bool kinematic);
    void SetUseGravity(BodyId id, bool useGravity);
    // Mass and drag; changes take effect without waking the body.
    void SetBodyProperties(BodyId id, float mass, float drag, float angularDrag);
    bool IsSleeping(BodyId id) const;
    void WakeUp(BodyId id);

    // Runs as many fixed steps as the accumulated time allows; dt 0 (time scale 0) runs none.
    int Advance(float dt);
    void Step();

    const std::vector<ContactPair>& TriggerPairs() const { return triggerPairs_; }
    const std::vector<ContactPair>& CollisionPairs() const { return collisionPairs_; }

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, WorldRayHit* hit) const;
    // Every collider the ray enters within maxDistance, nearest first.
    std::vector<WorldRayHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction,
                                       float maxDistance) const;

    int ColliderCount() const;
    int AwakeBodyCount() const;

private:
    struct ColliderSlot {
        std::uint32_t generation = 0;
        bool alive = false;
        bool trigger = false;
        bool moved = true;
        Shape shape;
        Pose localPose;
        Pose worldPose;
        Aabb bounds;
        float friction = 0.5f;
        std::uint64_t userData = 0;
        std::uint32_t group = 0;
        int body = -1;
        std::vector<Probe> probes;
        std::shared_ptr<const ConvexPolyhedron> solid;  // boxes and hulls: contacts by separating axes
        std::uint32_t solidSerial = 0;  // new for every shape given, so no cached pair outlives it
    };
    struct BodySlot {
        std::uint32_t generation = 0;
        bool alive = false;
        bool kinematic = false;
        bool useGravity = true;
        bool sleeping = false;
        bool moved = true;
        Pose pose;
        glm::vec3 velocity{0.0f};
        glm::vec3 angularVelocity{0.0f};
        glm::vec3 pushVelocity{0.0f};  // this step's push out of other shapes, not kept as speed
        glm::vec3 pushSpin{0.0f};
        float invMass = 1.0f;
        glm::vec3 invInertia{1.0f};
        float drag = 0.0f;
        float angularDrag = 0.05f;
        float sleepTime = 0.0f;
        std::vector<int> colliders;
    };
    // What contact generation finds: small, since a heap of pieces finds thousands a step.
    struct Contact {
        int a = -1;  // awake dynamic body
        int b = -1;  // body pushed back, or -1 for a fixed one
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // pushes a away from b
        float separation = 0.0f;
        float friction = 0.5f;
        std::uint64_t key = 0;  // collider pair and probe, to find last step's impulses
    };
    // The solver's state per contact, every field set before it is read; `response` indexes the
    // angular responses and masses, worked out only for contacts that push.
    struct SolverContact {
        int a, b;
        bool bMoves;
        int response;  // -1 until prepared
        glm::vec3 ra, rb;
        glm::vec3 raCrossN, rbCrossN;
        glm::vec3 normal;
        float friction;
        float bias;
        float push;  // speed at which sinking in is undone
        float pp;
        float pn, pt1, pt2;
    };
    struct Response {
        glm::vec3 t1, t2;
        glm::vec3 angA[3], angB[3];
        float normalMass, tangentMass1, tangentMass2;
    };
    struct WarmImpulse {
        float pn, pt1, pt2;
    };

    int ColliderIndex(ColliderId id) const;
    int BodyIndex(BodyId id) const;
    ColliderId MakeColliderId(int index) const;
    void RefreshColliderPose(ColliderSlot& c);
    bool IsDynamic(int body) const;
    float SweepMargin(const ColliderSlot& c) const;
    bool IsAwakeDynamic(int body) const;
    void WakeBody(int body);
    void WakeAround(const Aabb& box);
    void IntegrateVelocities(float dt);
    void UpdateColliders();
    void FindPairs();
    void HandlePair(int ia, int ib);
    bool GenerateContacts(int ia, int ib, glm::vec3* point, glm::vec3* normal);
    bool SolidContacts(int ia, int ib, glm::vec3* point, glm::vec3* normal);
    void RefreshShape(ColliderSlot& c);
    ManifoldCache CachedSolidPair(std::uint64_t pair, std::uint64_t shapes) const;
    void KeepSolidPair(std::uint64_t pair, std::uint64_t shapes, const ManifoldCache& cache);
    bool Overlap(int ia, int ib) const;
    float ContainerDistance(const Shape& shape, const glm::vec3& local, glm::vec3* normal, float below,
                            float probeRadius, float cutoff) const;
    void PrepareContact(SolverContact& c);
    void SolveContacts(float dt);
    void SolvePenetration();
    void StoreWarm();
    void IntegratePositions(float dt);
    void UpdateSleep(float dt);
    glm::vec3 WorldInvInertiaTimes(const BodySlot& b, const glm::vec3& v) const;

    PhysicsSettings settings_;
    std::vector<ColliderSlot> colliders_;
    std::vector<BodySlot> bodies_;
    std::vector<int> freeColliders_;
    std::vector<int> freeBodies_;
    std::vector<int> sweepOrder_;
    struct SweepBox {
        Aabb bounds;
        float sweep;
        std::uint32_t group;
        int index;
        bool moved;
    };
    std::vector<SweepBox> plainBoxes_, groupedBoxes_;  // this step's sweep order split by group
    std::vector<Contact> contacts_;
    std::vector<Contact> contactOrder_;
    std::vector<SolverContact> solver_;
    std::vector<Response> responses_;
    struct Motion {
        glm::vec3 velocity;
        glm::vec3 angularVelocity;
        float invMass;
    };
    std::vector<Motion> motion_;
    std::vector<float> sweepMargins_;  // per collider, this step's
    // The boxes of a container in reach of the piece being probed, with each one's tangent plane at
    // the piece's centre (in the container's frame).
    struct NearPart {
        int part;
        float distance;
        glm::vec3 normal;
        glm::vec3 centre;
    };
    std::vector<NearPart> nearParts_;
    std::vector<ContactPair> triggerPairs_;
    std::vector<ContactPair> collisionPairs_;
    std::vector<ContactPair> previousTriggers_;
    std::vector<ContactPair> previousCollisions_;
    float accumulator_ = 0.0f;
    StepTable<WarmImpulse> warm_;  // last step's impulses by contact key
    // What the separating-axis search found per pair of solids: last step's table is read, this
    // step's written.
    struct SolidPairEntry {
        std::uint64_t shapes;  // both colliders' solid serials when it was found
        ManifoldCache cache;
    };
    StepTable<SolidPairEntry> solidPairs_, solidPairsNext_;
    std::uint32_t solidSerial_ = 0;
};

}  // namespace df
