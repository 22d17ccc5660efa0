#pragma once
// Position-based fluid: each particle keeps its neighbourhood at rest density (density constraints
// solved by Jacobi iterations), found through a grid of cells the particles are kept sorted by. Data are
// structure-of-arrays sized when emitters are added, so a step allocates nothing. Settled particles sleep
// until something moving reaches them; the same steps run headless and in the window, so both simulate
// alike.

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
    // Emits the actor's next pooled particle at a given spot, as its emitter would (it is solved from the
    // next step on); the particle index, or -1 when the pool is used up.
    int PlaceParticle(FluidActorId id, const glm::vec3& position, const glm::vec3& velocity = glm::vec3(0.0f));

    FluidColliderId AddCollider(const Shape& shape, const Pose& pose, std::uint64_t owner, float friction = 0.3f);
    void RemoveCollider(FluidColliderId id);
    void SetColliderPose(FluidColliderId id, const Pose& pose);
    void SetColliderShape(FluidColliderId id, const Shape& shape, float friction);
    const std::vector<FluidColliderEntry>& ColliderTable() const { return colliders_; }

    bool IsParticleActive(int index) const { return active_[index] != 0; }
    void SetParticleActive(int index, bool active);
    bool IsParticleAsleep(int index) const;
    glm::vec3 Position(int index) const;
    glm::vec3 Velocity(int index) const;
    void SetPosition(int index, const glm::vec3& p);
    int ParticleCapacity() const { return static_cast<int>(active_.size()); }
    int ActiveCount() const { return static_cast<int>(live_.size()); }
    int AwakeCount() const;
    int ActorOf(int particle) const { return actorOf_[particle]; }  // index into Actors()

    int Advance(float dt);  // fixed steps; dt 0 (time scale 0) runs none
    void Step();
    const std::vector<FluidContact>& Contacts() const { return contacts_; }
    // Neighbours left out since the simulation began because a particle's list was full.
    std::uint64_t DroppedNeighbours() const { return droppedNeighbours_; }

private:
    struct Candidate;
    void Resize(int capacity);
    void Emit(float dt);
    void EmitLayer(FluidActor& actor, int actorIndex, float offset);
    void EmitParticle(FluidActor& actor, int actorIndex, float offset, float a, float b);
    void RebuildLiveList();
    void Park(int slot);
    void Wake(int slot);
    void WakeInside(const Aabb& zone);
    void WakeAroundMovingColliders();
    void Substep(float dt, float blend);
    void SortIntoCells(float dt);
    void Permute(int n);
    void BuildCells();
    void BuildCellPairs(int cell);
    void PrepareColliders(float dt);
    void FindNearColliders(int begin, int end);
    void FindColliderCandidates(int slot);
    void AddContactPlanes(int collider, int s, Candidate& cand);
    void SolveConstraints(float dt, float blend);
    void DensityPairs(int s, float out[5]);
    void CorrectionPairs(int s, float out[3]);
    void SolveCollisions(int begin, int end, float dt, float blend, bool friction);
    void SweepAgainstColliders(int firstCandidate, float blend);
    void NewVelocity(int s, float inv);
    void ShareVelocity(int s);
    void Settle(int s, float dt);
    void ReportContacts();
    bool MeasureContact(int collider, const glm::vec3& at, FluidContact& out) const;
    void RefreshColliderParts(int collider);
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
    // Per collider: for a container, each wall's bounds in the shape's own frame, so a particle is
    // measured only against the walls near it.
    std::vector<std::vector<Aabb>> colliderParts_;
    // Per collider, for the current substep: where particles may meet it, and whether it moves.
    std::vector<Aabb> colliderZones_;
    std::vector<std::uint8_t> colliderMoving_;
    std::vector<int> freeParticles_;

    // Per particle, by particle index.
    std::vector<std::uint8_t> active_;
    std::vector<int> actorOf_;
    std::vector<int> slotOf_;  // its slot while live, else -1
    // The state of a particle that is not live (not emitted, inactive or of a disabled actor).
    std::vector<glm::vec3> parkedPosition_, parkedVelocity_;
    std::vector<std::uint8_t> parkedAwake_;
    std::vector<float> parkedStill_;
    std::vector<int> live_;  // live particles in actor and emission order

    // Per slot: the live particles, kept sorted by cell from step to step (re-sorted as they move), so the
    // particles of one row of cells lie next to each other.
    std::vector<int> particleOf_;
    std::vector<float> x_, y_, z_, vx_, vy_, vz_;
    std::vector<float> still_;  // seconds spent slow
    std::vector<std::uint8_t> awake_;
    std::vector<std::uint64_t> cellKey_;  // the cell each slot was sorted by
    int sortedCount_ = 0;                 // slots [0, sortedCount_) are in cell order; the rest just joined
    int cellCount_ = 0;
    // Sorting scratch: the new order as old slots, the slots that changed cell, and a spare per type for
    // applying the order.
    struct SortEntry {
        std::uint64_t key;
        int slot;
    };
    std::vector<SortEntry> movers_;
    std::vector<int> fromSlot_;
    std::vector<int> permuteRuns_;  // the stretches that change hands, as (begin, end) pairs
    std::vector<float> spareF_;
    std::vector<int> spareI_;
    std::vector<std::uint8_t> spareB_;
    std::vector<std::uint64_t> spareK_;

    // Per slot, for the current substep.
    // Four floats a slot (x, y, z, 0): the substep's velocities.
    std::vector<float> sv_;
    std::vector<float> density_;
    // Four floats a slot, so the pair kernels reach a neighbour's values in one load: predicted positions
    // (the only copy: a slot moves once no pass of the iteration reads it any more) with the density
    // multiplier (x, y, z, multiplier), the neighbours' shares of the density gradient
    // (x, y, z, squared length) and the position corrections with the surface tension (x, y, z, tension);
    // once a slot has made its last move, its corrections hold its shares of viscosity instead.
    std::vector<float> p4_, gradShares_, moves_;
    std::vector<std::uint8_t> solving_;  // awake when the substep began
    std::vector<std::uint8_t> carried_;  // touched by a moving collider this substep
    std::vector<int> slotActor_;  // the actor of each slot, for its material
    std::vector<int> awakeBefore_;  // solving slots below each slot
    // Occupied cells in slot order: their keys and first slots (one past the end at the back).
    std::vector<std::uint64_t> cells_;
    std::vector<int> cellStart_;
    // Each pair of neighbours once, under its lower slot: pairs of slot s are [pairStart_[s], pairStart_[s+1]).
    std::vector<int> pairStart_;
    std::vector<int> pairOther_;
    std::vector<int> lastPartner_;  // per slot: the highest slot it pairs with, itself if none
    int rowCursor_[4] = {0, 0, 0, 0};  // the pair search's place in the four rows ahead
    // Pair search scratch: the candidates of one cell, positions, moving (-1) or not (0), and slots.
    std::vector<float> candX_, candY_, candZ_;
    std::vector<std::int32_t> candSolving_, candSlot_;
    std::vector<float> pairLength_, pairGradient_;
    struct Candidate {
        int particle;  // slot
        int collider;
        int firstPlane;
        int planeCount;  // -1: a moving collider, met through its distance field
    };
    std::vector<Candidate> candidates_;
    std::vector<int> nearColliders_;  // the colliders a stretch of slots may meet, in table order
    std::vector<int> awakeSlots_;  // for the contact report
    std::vector<Aabb> reportBounds_;    // the contact report's stretches of slots: their bounds
    std::vector<int> reportAwakeStart_{0};  // and where each begins in awakeSlots_, one past the end too
    std::vector<int> wave_;        // how far each pass of the solve has come
    std::vector<glm::vec4> planes_;  // (n, w): the particle keeps dot(n, p) - w >= radius
    std::vector<FluidContact> contacts_;
    std::vector<FluidContact> previousContacts_;
    std::vector<float> actorGravity_, actorViscosity_, actorTension_, actorAdhesion_, actorFriction_;
    float accumulator_ = 0.0f;
    std::uint64_t droppedNeighbours_ = 0;
};

}  // namespace df
