#pragma once
// Position-based fluid: each particle keeps its neighbourhood at rest density (density constraints
// solved by Jacobi iterations), found through a uniform spatial hash. Data are structure-of-arrays sized
// when emitters are added, so a step allocates nothing. Settled particles sleep until something moving
// reaches them; the same steps run headless and in the window, so both simulate alike.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/fluid/FluidMaterial.h"
#include "engine/physics/Shape.h"

namespace df {

using FluidActorId = std::uint32_t;     // 0 = none
using FluidColliderId = std::int32_t;   // index into the collider table; -1 = none

struct FluidSolverSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    float damping = 0.0f;         // fraction of velocity lost per second, 0..1
    float particleRadius = 0.025f;
    float fixedStep = 1.0f / 60.0f;
    int substeps = 1;
    int iterations = 3;
    float maxSpeed = 30.0f;
    float sleepSpeed = 0.2f;      // slower particles hold still; still for sleepDelay seconds, they sleep
    float sleepDelay = 0.3f;
    float wakeSpeed = 0.5f;       // a neighbour or collider moving faster wakes it
    float contactOffset = 0.01f;  // contacts are reported up to this gap
};

struct FluidEmitterSettings {
    float speed = 0.0f;  // 0 stops emission
    float diskRadius = 0.1f;
};

struct FluidActor {
    FluidActorId id = 0;
    std::vector<int> particleIndices;  // its pool, in emission order
    int emitted = 0;
    bool enabled = true;
    FluidEmitterSettings emitter;
    std::shared_ptr<FluidMaterial> material;
    Pose pose;           // emitter placement; particles leave along its +Z axis
    float pendingDistance = 0.0f;
    std::uint32_t emittedLayers = 0;
};

struct FluidContact {
    int particle = -1;
    FluidColliderId collider = -1;
    float distance = 0.0f;  // gap between the particle's surface and the collider's, negative if sunk in
    glm::vec3 normal{0.0f};
};

struct FluidColliderEntry {
    bool alive = false;
    Shape shape;
    Pose pose;
    Pose previousPose;
    float friction = 0.3f;
    std::uint64_t owner = 0;  // the scene component, as the component layer encodes it
    Aabb bounds;
};

class FluidSimulation {
public:
    explicit FluidSimulation(const FluidSolverSettings& settings = {});

    FluidSolverSettings& settings() { return pending_; }
    const FluidSolverSettings& committedSettings() const { return settings_; }
    void CommitSettings();

    // A new actor with a pool of particleCount particles, none active yet; its emitter starts at speed 0.
    FluidActorId AddEmitter(int particleCount, std::shared_ptr<FluidMaterial> material);
    void SetMaterial(FluidActorId id, std::shared_ptr<FluidMaterial> material);
    void RemoveActor(FluidActorId id);
    // Pointers and references into the actor list hold until the next AddEmitter or RemoveActor.
    FluidActor* Actor(FluidActorId id);
    const std::vector<FluidActor>& Actors() const { return actors_; }  // creation order
    void SetEmitterPose(FluidActorId id, const Pose& pose);
    void SetEmitterSettings(FluidActorId id, const FluidEmitterSettings& settings);
    void SetActorEnabled(FluidActorId id, bool enabled);
    // A new particle count: the pool grows, or shrinks by the particles not yet emitted.
    void SetParticleCount(FluidActorId id, int particleCount);
    // Emits the actor's next pooled particle at a given spot, as its emitter would; the particle index,
    // or -1 when the pool is used up.
    int PlaceParticle(FluidActorId id, const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f));

    FluidColliderId AddCollider(const Shape& shape, const Pose& pose, std::uint64_t owner, float friction = 0.3f);
    void RemoveCollider(FluidColliderId id);
    void SetColliderPose(FluidColliderId id, const Pose& pose);
    void SetColliderShape(FluidColliderId id, const Shape& shape, float friction);
    const std::vector<FluidColliderEntry>& ColliderTable() const { return colliders_; }

    bool IsParticleActive(int index) const { return active_[index] != 0; }
    void SetParticleActive(int index, bool active);
    bool IsParticleAsleep(int index) const { return awake_[index] == 0; }
    glm::vec3 Position(int index) const { return {x_[index], y_[index], z_[index]}; }
    glm::vec3 Velocity(int index) const { return {vx_[index], vy_[index], vz_[index]}; }
    void SetPosition(int index, const glm::vec3& p);
    int ParticleCapacity() const { return static_cast<int>(x_.size()); }
    int ActiveCount() const { return static_cast<int>(live_.size()); }
    int AwakeCount() const;
    int ActorOf(int particle) const { return actorOf_[particle]; }  // index into Actors()

    int Advance(float dt);  // fixed steps; dt 0 (time scale 0) runs none
    void Step();
    const std::vector<FluidContact>& Contacts() const { return contacts_; }
    // Neighbours left out since the simulation began because a particle's list was full.
    std::uint64_t DroppedNeighbours() const { return droppedNeighbours_; }

private:
    void Resize(int capacity);
    void Emit(float dt);
    void EmitLayer(FluidActor& actor, int actorIndex, float offset);
    void EmitParticle(FluidActor& actor, int actorIndex, float offset, float a, float b);
    void RebuildLiveList();
    void WakeAroundMovingColliders();
    void Substep(float dt, float blend);
    void BuildGrid();
    void BuildNeighbours();
    void FindColliderCandidates(float dt);
    struct Candidate;
    void AddContactPlanes(const FluidColliderEntry& c, int s, Candidate& cand);
    void SolveDensity();
    void SolveCollisions(float dt, float blend, bool friction);
    void SweepAgainstColliders(float blend);
    void UpdateVelocities(float dt);
    void ReportContacts();
    Pose ColliderPoseAt(const FluidColliderEntry& c, float blend) const;
    void RefreshKernel();
    int ActorIndex(FluidActorId id) const;

    FluidSolverSettings pending_;
    FluidSolverSettings settings_;
    float h_ = 0.0f, h2_ = 0.0f, poly6_ = 0.0f, spiky_ = 0.0f, restDensity_ = 1.0f, selfDensity_ = 0.0f;
    float tensionReference_ = 1.0f;

    std::vector<FluidActor> actors_;
    FluidActorId nextActorId_ = 1;
    std::vector<FluidColliderEntry> colliders_;
    std::vector<int> freeParticles_;

    // Per particle, by particle index.
    std::vector<float> x_, y_, z_, vx_, vy_, vz_;
    std::vector<std::uint8_t> active_, awake_;
    std::vector<float> still_;  // seconds spent slow
    std::vector<int> actorOf_;

    // Per live particle, in grid order for the current substep.
    std::vector<int> live_;
    std::vector<int> order_;
    std::vector<std::uint64_t> cellKey_;
    std::vector<std::uint32_t> bucketOf_;
    std::vector<std::uint32_t> bucketStart_;
    std::vector<std::uint32_t> bucketCursor_;
    std::vector<float> px_, py_, pz_, ox_, oy_, oz_, lambda_, dx_, dy_, dz_, svx_, svy_, svz_;
    std::vector<std::uint8_t> sAwake_;
    std::vector<std::uint8_t> carried_;  // touched by a moving collider this substep
    std::vector<float> viscosity_, tension_, adhesion_, friction_;
    std::vector<int> neighbourStart_, neighbourCount_;
    std::vector<int> neighbours_;
    std::vector<float> pairX_, pairY_, pairZ_, pairLength_, pairGradient_;  // per neighbour slot
    struct Candidate {
        int particle;  // grid order
        int collider;
        int firstPlane;
        int planeCount;  // -1: a moving collider, met through its distance field
    };
    std::vector<Candidate> candidates_;
    std::vector<int> awakeSlots_;      // grid order, this substep
    std::vector<int> awakeParticles_;  // particle indices, at the contact report
    std::vector<glm::vec4> planes_;  // (n, w): the particle keeps dot(n, p) - w >= radius
    std::vector<FluidContact> contacts_;
    std::vector<FluidContact> previousContacts_;
    std::vector<float> actorGravity_, actorViscosity_, actorTension_, actorAdhesion_, actorFriction_;
    std::uint32_t bucketShift_ = 26;
    float accumulator_ = 0.0f;
    std::uint64_t droppedNeighbours_ = 0;
};

}  // namespace df
