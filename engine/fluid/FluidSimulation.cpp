#include "engine/fluid/FluidSimulation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace df {
namespace {

constexpr int kMaxNeighbours = 32;  // pair entries per particle; one is scratch, so 31 are kept
constexpr float kPi = 3.14159265358979f;
constexpr float kKernelScale = 3.0f;  // kernel radius in particle radii (1.5 particle spacings)
// Bounds of walls are compared in another frame than the one the distance is measured in; this covers the
// rounding between the two.
constexpr float kFrameSlack = 1e-3f;
constexpr int kReportStretch = 64;  // slots a stretch of the contact report's bounds covers

// Cells are packed z, y, x from the top, x in the low bits: sorted by key, the cells of one row (same y
// and z, x running) follow each other, and a neighbouring row is one addition away. Coordinates stop a
// cell short of the field's ends so that addition never carries; clamping keeps the cells of two
// particles within reach at most one apart, so particles far off only crowd the border cells.
constexpr int kCellBits = 21;
constexpr std::uint64_t kNextRowY = 1ull << kCellBits;
constexpr std::uint64_t kNextRowZ = 1ull << (2 * kCellBits);

std::uint64_t CellCoordinate(float v) {
    constexpr float lo = -static_cast<float>(1 << 20) + 1.0f, hi = static_cast<float>(1 << 20) - 2.0f;
    float c = std::floor(v);
    if (!(c >= lo)) c = lo;  // NaN too
    if (c > hi) c = hi;
    return static_cast<std::uint64_t>(static_cast<int>(c) + (1 << 20));
}

std::uint64_t CellKey(float x, float y, float z, float inv) {
    return (CellCoordinate(z * inv) << (2 * kCellBits)) | (CellCoordinate(y * inv) << kCellBits) | CellCoordinate(x * inv);
}

bool InsideExpanded(const Aabb& box, const glm::vec3& p, float margin) {
    return p.x >= box.min.x - margin && p.x <= box.max.x + margin && p.y >= box.min.y - margin &&
           p.y <= box.max.y + margin && p.z >= box.min.z - margin && p.z <= box.max.z + margin;
}

Pose Interpolate(const Pose& a, const Pose& b, float t) {
    if (t >= 1.0f) return b;
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

#if defined(__SSE2__)
// All bits set in the first `lanes` lanes.
__m128 LaneMask(int lanes) {
    static const std::uint32_t masks[5][4] = {
        {0, 0, 0, 0}, {~0u, 0, 0, 0}, {~0u, ~0u, 0, 0}, {~0u, ~0u, ~0u, 0}, {~0u, ~0u, ~0u, ~0u}};
    return _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(masks[lanes])));
}
#endif

// Reorders a so that slot i takes what was in slot from[i], for the slots of the runs [runs[2k],
// runs[2k+1]); every slot outside them keeps its own. All are read before any is written.
template <class T>
void Gather(std::vector<T>& a, std::vector<T>& spare, const std::vector<int>& from, const int* runs, int runCount) {
    for (int r = 0; r < runCount; ++r)
        for (int i = runs[2 * r]; i < runs[2 * r + 1]; ++i) spare[i] = a[from[i]];
    for (int r = 0; r < runCount; ++r)
        std::copy(spare.begin() + runs[2 * r], spare.begin() + runs[2 * r + 1], a.begin() + runs[2 * r]);
}

}  // namespace

FluidSimulation::FluidSimulation(const FluidSolverSettings& settings) : pending_(settings), settings_(settings) {
    settings_.substeps = std::max(1, settings_.substeps);
    settings_.iterations = std::max(1, settings_.iterations);
    RefreshKernel();
}

void FluidSimulation::CommitSettings() {
    settings_ = pending_;
    settings_.substeps = std::max(1, settings_.substeps);
    settings_.iterations = std::max(1, settings_.iterations);
    RefreshKernel();
}

void FluidSimulation::RefreshKernel() {
    wave_.resize(4 * static_cast<std::size_t>(settings_.iterations));
    const float r = settings_.particleRadius;
    h_ = kKernelScale * r;
    h2_ = h_ * h_;
    poly6_ = 315.0f / (64.0f * kPi * std::pow(h_, 9.0f));
    spiky_ = 45.0f / (kPi * std::pow(h_, 6.0f));
    // Rest density is what a particle feels in a lattice at one spacing, so the fluid rests at that spacing.
    const float spacing = 2.0f * r;
    const int reach = static_cast<int>(std::ceil(h_ / spacing));
    float density = 0.0f;
    float gradSum2 = 0.0f;
    glm::vec3 gradSelf(0.0f);
    for (int i = -reach; i <= reach; ++i)
        for (int j = -reach; j <= reach; ++j)
            for (int k = -reach; k <= reach; ++k) {
                const glm::vec3 d = glm::vec3(i, j, k) * spacing;
                const float d2 = glm::dot(d, d);
                if (d2 >= h2_) continue;
                const float w = h2_ - d2;
                density += poly6_ * w * w * w;
                const float len = std::sqrt(d2);
                if (len > 0.0f && k <= 0) {
                    // Half space only: a particle at the surface, where the constraint is active.
                    const float g = spiky_ * (h_ - len) * (h_ - len);
                    gradSum2 += g * g;
                    gradSelf += d / len * g;
                }
            }
    selfDensity_ = poly6_ * h2_ * h2_ * h2_;
    restDensity_ = density;
    const float inv = 1.0f / restDensity_;
    tensionReference_ = (gradSum2 + glm::dot(gradSelf, gradSelf)) * inv * inv;
}

int FluidSimulation::ActorIndex(FluidActorId id) const {
    for (int i = 0; i < static_cast<int>(actors_.size()); ++i)
        if (actors_[i].id == id) return i;
    return -1;
}

FluidActor* FluidSimulation::Actor(FluidActorId id) {
    const int i = ActorIndex(id);
    return i < 0 ? nullptr : &actors_[i];
}

void FluidSimulation::Resize(int capacity) {
    const std::size_t n = static_cast<std::size_t>(capacity);
    active_.resize(n, 0);
    actorOf_.resize(n, -1);
    slotOf_.resize(n, -1);
    parkedPosition_.resize(n, glm::vec3(0.0f));
    parkedVelocity_.resize(n, glm::vec3(0.0f));
    parkedAwake_.resize(n, 1);
    parkedStill_.resize(n, 0.0f);
    live_.reserve(n);
    particleOf_.resize(n, -1);
    for (auto* v : {&x_, &y_, &z_, &vx_, &vy_, &vz_, &still_, &spareF_,
                    &density_})
        v->resize(n, 0.0f);
    for (auto* v : {&awake_, &spareB_, &solving_, &carried_}) v->resize(n, 0);
    for (auto* v : {&p4_, &gradShares_, &moves_, &sv_}) v->resize(4 * n, 0.0f);
    cellKey_.resize(n, 0);
    slotActor_.resize(n, 0);
    spareK_.resize(n, 0);
    spareI_.resize(n, 0);
    fromSlot_.resize(n, 0);
    permuteRuns_.resize(n + 2, 0);
    movers_.reserve(n);
    awakeBefore_.resize(n + 1, 0);
    cells_.resize(n, 0);
    cellStart_.resize(n + 1, 0);
    pairStart_.resize(n + 1, 0);
    lastPartner_.resize(n, 0);
    // Room for a full list's four-wide appends past the last particle's.
    pairOther_.resize(n * kMaxNeighbours + 4, 0);
    for (auto* v : {&candX_, &candY_, &candZ_}) v->resize(n + 4, 0.0f);
    for (auto* v : {&candSolving_, &candSlot_}) v->resize(n + 4, 0);
    for (auto* v : {&pairLength_, &pairGradient_}) v->resize(n * kMaxNeighbours, 0.0f);
    candidates_.reserve(n * 2);
    awakeSlots_.reserve(n);
    reportBounds_.resize(n / kReportStretch + 2);
    reportAwakeStart_.resize(n / kReportStretch + 3);
    contacts_.reserve(n * 2);
    previousContacts_.reserve(n * 2);
}

FluidActorId FluidSimulation::AddEmitter(int particleCount, std::shared_ptr<FluidMaterial> material) {
    FluidActor actor;
    actor.id = nextActorId_++;
    actor.material = material ? std::move(material) : std::make_shared<FluidMaterial>();
    actors_.push_back(std::move(actor));
    SetParticleCount(actors_.back().id, particleCount);
    return actors_.back().id;
}

void FluidSimulation::SetParticleCount(FluidActorId id, int particleCount) {
    const int ai = ActorIndex(id);
    if (ai < 0) return;
    particleCount = std::max(0, particleCount);
    auto& actor = actors_[ai];
    auto& pool = actor.particleIndices;
    while (static_cast<int>(pool.size()) > std::max(particleCount, actor.emitted)) {
        freeParticles_.push_back(pool.back());
        actorOf_[pool.back()] = -1;
        pool.pop_back();
    }
    const int missing = particleCount - static_cast<int>(pool.size());
    if (missing <= 0) return;
    const int fresh = missing - static_cast<int>(freeParticles_.size());
    if (fresh > 0) {
        const int first = ParticleCapacity();
        Resize(first + fresh);
        for (int i = first + fresh - 1; i >= first; --i) freeParticles_.push_back(i);
    }
    // Lowest free indices first, so pools stay in index order.
    std::sort(freeParticles_.begin(), freeParticles_.end(), std::greater<int>());
    for (int k = 0; k < missing; ++k) {
        const int p = freeParticles_.back();
        freeParticles_.pop_back();
        active_[p] = 0;
        actorOf_[p] = ai;
        pool.push_back(p);
    }
}

void FluidSimulation::RemoveActor(FluidActorId id) {
    const int ai = ActorIndex(id);
    if (ai < 0) return;
    bool hadParticles = false;
    for (int p : actors_[ai].particleIndices) {
        hadParticles = hadParticles || active_[p];
        active_[p] = 0;
        actorOf_[p] = -1;
        freeParticles_.push_back(p);
    }
    actors_.erase(actors_.begin() + ai);
    // Whatever rested on them has to settle again.
    if (hadParticles)
        for (int s = 0; s < ActiveCount(); ++s) Wake(s);
    for (int i = ai; i < static_cast<int>(actors_.size()); ++i)
        for (int p : actors_[i].particleIndices) actorOf_[p] = i;
    RebuildLiveList();
}

void FluidSimulation::SetEmitterPose(FluidActorId id, const Pose& pose) {
    if (auto* a = Actor(id)) a->pose = pose;
}

void FluidSimulation::SetEmitterSettings(FluidActorId id, const FluidEmitterSettings& settings) {
    if (auto* a = Actor(id)) a->emitter = settings;
}

void FluidSimulation::SetActorEnabled(FluidActorId id, bool enabled) {
    if (auto* a = Actor(id)) a->enabled = enabled;
}

FluidColliderId FluidSimulation::AddCollider(const Shape& shape, const Pose& pose, std::uint64_t owner,
                                         float friction) {
    FluidColliderEntry entry;
    entry.alive = true;
    entry.shape = shape;
    entry.pose = pose;
    entry.previousPose = pose;
    entry.owner = owner;
    entry.friction = friction;
    entry.bounds = ShapeBounds(shape, pose);
    int id = -1;
    for (int i = 0; i < static_cast<int>(colliders_.size()) && id < 0; ++i)
        if (!colliders_[i].alive) id = i;
    if (id < 0) {
        id = static_cast<int>(colliders_.size());
        colliders_.emplace_back();
        colliderParts_.emplace_back();
        colliderZones_.emplace_back();
        colliderMoving_.push_back(0);
        nearColliders_.reserve(colliders_.size());
    }
    colliders_[id] = std::move(entry);
    RefreshColliderParts(id);
    return id;
}

void FluidSimulation::RefreshColliderParts(int collider) {
    auto& zones = colliderParts_[collider];
    zones.clear();
    const auto& c = colliders_[collider];
    if (!c.alive || c.shape.type != ShapeType::Container) return;
    for (const auto& part : *c.shape.parts)
        zones.push_back(ShapeBounds(Shape::MakeBox(part.halfExtents), Pose{part.center, part.rotation}));
}

void FluidSimulation::WakeInside(const Aabb& zone) {
    for (int s = 0; s < ActiveCount(); ++s)
        if (zone.Contains({x_[s], y_[s], z_[s]})) Wake(s);
}

void FluidSimulation::RemoveCollider(FluidColliderId id) {
    if (id < 0 || id >= static_cast<int>(colliders_.size()) || !colliders_[id].alive) return;
    WakeInside(colliders_[id].bounds.Expanded(h_));
    colliders_[id].alive = false;
    colliders_[id].shape = Shape{};
    colliderParts_[id].clear();
}

void FluidSimulation::SetColliderPose(FluidColliderId id, const Pose& pose) {
    if (id < 0 || id >= static_cast<int>(colliders_.size()) || !colliders_[id].alive) return;
    colliders_[id].pose = pose;
}

void FluidSimulation::SetColliderShape(FluidColliderId id, const Shape& shape, float friction) {
    if (id < 0 || id >= static_cast<int>(colliders_.size()) || !colliders_[id].alive) return;
    auto& c = colliders_[id];
    c.shape = shape;
    c.friction = friction;
    c.bounds = ShapeBounds(shape, c.pose);
    RefreshColliderParts(id);
    WakeInside(c.bounds.Expanded(h_));
}

void FluidSimulation::SetMaterial(FluidActorId id, std::shared_ptr<FluidMaterial> material) {
    if (auto* a = Actor(id); a && material) a->material = std::move(material);
}

void FluidSimulation::SetParticleActive(int index, bool active) {
    if (index < 0 || index >= ParticleCapacity() || actorOf_[index] < 0) return;
    if ((active_[index] != 0) == active) return;
    active_[index] = active ? 1 : 0;
    if (active) {
        if (slotOf_[index] >= 0) {
            Wake(slotOf_[index]);
        } else {
            parkedAwake_[index] = 1;
            parkedStill_[index] = 0.0f;
        }
    }
    RebuildLiveList();
}

bool FluidSimulation::IsParticleAsleep(int index) const {
    const int s = slotOf_[index];
    return s >= 0 ? awake_[s] == 0 : parkedAwake_[index] == 0;
}

glm::vec3 FluidSimulation::Position(int index) const {
    const int s = slotOf_[index];
    return s >= 0 ? glm::vec3(x_[s], y_[s], z_[s]) : parkedPosition_[index];
}

glm::vec3 FluidSimulation::Velocity(int index) const {
    const int s = slotOf_[index];
    return s >= 0 ? glm::vec3(vx_[s], vy_[s], vz_[s]) : parkedVelocity_[index];
}

void FluidSimulation::SetPosition(int index, const glm::vec3& p) {
    const int s = slotOf_[index];
    if (s >= 0) {
        x_[s] = p.x;
        y_[s] = p.y;
        z_[s] = p.z;
        Wake(s);
    } else {
        parkedPosition_[index] = p;
        parkedAwake_[index] = 1;
        parkedStill_[index] = 0.0f;
    }
}

int FluidSimulation::AwakeCount() const {
    int n = 0;
    for (int s = 0; s < ActiveCount(); ++s) n += awake_[s];
    return n;
}

void FluidSimulation::Wake(int slot) {
    awake_[slot] = 1;
    still_[slot] = 0.0f;
}

int FluidSimulation::Advance(float dt) {
    if (dt <= 0.0f) return 0;
    accumulator_ += dt;
    int steps = 0;
    while (accumulator_ >= settings_.fixedStep * 0.999f && steps < 4) {
        Step();
        accumulator_ -= settings_.fixedStep;
        ++steps;
    }
    if (accumulator_ < 0.0f || steps == 4) accumulator_ = 0.0f;
    return steps;
}

void FluidSimulation::Park(int slot) {
    const int p = particleOf_[slot];
    parkedPosition_[p] = {x_[slot], y_[slot], z_[slot]};
    parkedVelocity_[p] = {vx_[slot], vy_[slot], vz_[slot]};
    parkedAwake_[p] = awake_[slot];
    parkedStill_[p] = still_[slot];
    slotOf_[p] = -1;
}

void FluidSimulation::RebuildLiveList() {
    const int before = static_cast<int>(live_.size());
    live_.clear();
    for (const auto& actor : actors_) {
        if (!actor.enabled) continue;
        for (int i = 0; i < actor.emitted; ++i) {
            const int p = actor.particleIndices[i];
            if (active_[p]) live_.push_back(p);
        }
    }
    int stayed = 0;
    for (int p : live_) stayed += slotOf_[p] >= 0 ? 1 : 0;
    if (stayed == before && static_cast<int>(live_.size()) == before) return;  // the same particles
    // Particles that stay keep their slots, closed up in order; those that left are parked, and those
    // that joined take the slots at the end until the next sort.
    std::uint8_t* stays = spareB_.data();  // by particle index, only here
    std::fill(spareB_.begin(), spareB_.end(), 0);
    for (int p : live_) stays[p] = 1;
    int kept = 0, keptSorted = 0;
    for (int s = 0; s < before; ++s) {
        const int p = particleOf_[s];
        if (!stays[p]) {
            Park(s);
            continue;
        }
        if (kept != s) {
            particleOf_[kept] = p;
            x_[kept] = x_[s];
            y_[kept] = y_[s];
            z_[kept] = z_[s];
            vx_[kept] = vx_[s];
            vy_[kept] = vy_[s];
            vz_[kept] = vz_[s];
            still_[kept] = still_[s];
            awake_[kept] = awake_[s];
            cellKey_[kept] = cellKey_[s];
            slotOf_[p] = kept;
        }
        keptSorted += s < sortedCount_ ? 1 : 0;
        ++kept;
    }
    sortedCount_ = keptSorted;
    for (int p : live_) {
        if (slotOf_[p] >= 0) continue;
        const int s = kept++;
        particleOf_[s] = p;
        x_[s] = parkedPosition_[p].x;
        y_[s] = parkedPosition_[p].y;
        z_[s] = parkedPosition_[p].z;
        vx_[s] = parkedVelocity_[p].x;
        vy_[s] = parkedVelocity_[p].y;
        vz_[s] = parkedVelocity_[p].z;
        still_[s] = parkedStill_[p];
        awake_[s] = parkedAwake_[p];
        slotOf_[p] = s;
    }
}

void FluidSimulation::EmitLayer(FluidActor& actor, int actorIndex, float offset) {
    const float spacing = 2.0f * settings_.particleRadius;
    const float radius = std::max(0.0f, actor.emitter.diskRadius);
    const int reach = static_cast<int>(radius / spacing);
    // Alternate layers are shifted by half a spacing, so a stream packs like a lattice.
    const float shift = (actor.emittedLayers++ % 2) ? 0.5f * spacing : 0.0f;
    int placed = 0;
    for (int i = -reach; i <= reach + 1; ++i)
        for (int j = -reach; j <= reach + 1; ++j) {
            const float a = static_cast<float>(i) * spacing - shift;
            const float b = static_cast<float>(j) * spacing - shift;
            if (a * a + b * b > radius * radius) continue;
            EmitParticle(actor, actorIndex, offset, a, b);
            ++placed;
        }
    // A disk narrower than a particle still lets one through.
    if (placed == 0) EmitParticle(actor, actorIndex, offset, 0.0f, 0.0f);
}

void FluidSimulation::EmitParticle(FluidActor& actor, int actorIndex, float offset, float a, float b) {
    if (actor.emitted >= static_cast<int>(actor.particleIndices.size())) return;
    const glm::vec3 forward = actor.pose.TransformDirection({0.0f, 0.0f, 1.0f});
    const glm::vec3 right = actor.pose.TransformDirection({1.0f, 0.0f, 0.0f});
    const glm::vec3 up = actor.pose.TransformDirection({0.0f, 1.0f, 0.0f});
    const int p = actor.particleIndices[actor.emitted++];
    // Not live yet: it joins at the next rebuild of the live list.
    parkedPosition_[p] = actor.pose.position + forward * offset + right * a + up * b;
    parkedVelocity_[p] = forward * actor.emitter.speed;
    active_[p] = 1;
    parkedAwake_[p] = 1;
    parkedStill_[p] = 0.0f;
    actorOf_[p] = actorIndex;
}

int FluidSimulation::PlaceParticle(FluidActorId id, const glm::vec3& position, const glm::vec3& velocity) {
    const int ai = ActorIndex(id);
    if (ai < 0) return -1;
    FluidActor& actor = actors_[ai];
    if (actor.emitted >= static_cast<int>(actor.particleIndices.size())) return -1;
    const int p = actor.particleIndices[actor.emitted++];
    parkedPosition_[p] = position;
    parkedVelocity_[p] = velocity;
    active_[p] = 1;
    parkedAwake_[p] = 1;
    parkedStill_[p] = 0.0f;
    return p;
}

void FluidSimulation::Emit(float dt) {
    const float spacing = 2.0f * settings_.particleRadius;
    for (int ai = 0; ai < static_cast<int>(actors_.size()); ++ai) {
        auto& actor = actors_[ai];
        if (!actor.enabled || actor.emitter.speed <= 0.0f) continue;
        if (actor.emitted >= static_cast<int>(actor.particleIndices.size())) continue;
        actor.pendingDistance += actor.emitter.speed * dt;
        while (actor.pendingDistance >= spacing && actor.emitted < static_cast<int>(actor.particleIndices.size())) {
            actor.pendingDistance -= spacing;
            EmitLayer(actor, ai, actor.pendingDistance);
        }
    }
}

void FluidSimulation::Step() {
    const float dt = settings_.fixedStep;
    Emit(dt);
    RebuildLiveList();
    actorGravity_.resize(actors_.size());
    actorViscosity_.resize(actors_.size());
    actorTension_.resize(actors_.size());
    actorAdhesion_.resize(actors_.size());
    actorFriction_.resize(actors_.size());
    for (std::size_t i = 0; i < actors_.size(); ++i) {
        const auto& m = actors_[i].material->committed();
        actorGravity_[i] = 1.0f - m.buoyancy;
        actorViscosity_[i] = glm::clamp(m.viscosity, 0.0f, 1.0f);
        actorTension_[i] = std::max(0.0f, m.surfaceTension);
        actorAdhesion_[i] = glm::clamp(m.adhesion, 0.0f, 1.0f);
        actorFriction_[i] = glm::clamp(m.friction, 0.0f, 1.0f);
    }
    const int substeps = settings_.substeps;
    const float sdt = dt / static_cast<float>(substeps);
    WakeAroundMovingColliders();
    // With everything asleep there is nothing to solve.
    if (AwakeCount() > 0)
        for (int s = 0; s < substeps; ++s) Substep(sdt, static_cast<float>(s + 1) / static_cast<float>(substeps));
    ReportContacts();
    for (auto& c : colliders_) {
        c.previousPose = c.pose;
        if (c.alive) c.bounds = ShapeBounds(c.shape, c.pose);
    }
}

void FluidSimulation::WakeAroundMovingColliders() {
    // Resting fluid in the path of a collider that moves this step has to make way for it.
    for (const auto& c : colliders_) {
        if (!c.alive || SamePose(c.previousPose, c.pose)) continue;
        const Aabb now = ShapeBounds(c.shape, c.pose), before = ShapeBounds(c.shape, c.previousPose);
        const Aabb swept = Aabb{glm::min(now.min, before.min), glm::max(now.max, before.max)}.Expanded(h_);
        for (int s = 0; s < ActiveCount(); ++s)
            if (!awake_[s] && swept.Contains({x_[s], y_[s], z_[s]})) Wake(s);
    }
}

void FluidSimulation::Substep(float dt, float blend) {
    SortIntoCells(dt);
    BuildCells();
    PrepareColliders(dt);
    SolveConstraints(dt, blend);
}

void FluidSimulation::SortIntoCells(float dt) {
    const int n = ActiveCount();
    const float inv = 1.0f / h_;
    // Cells of where the particles are headed. Those whose cell stayed the same are still in order among
    // themselves; only the others are sorted and merged in.
    movers_.clear();
    std::uint8_t* moved = spareB_.data();
    const float keep = std::pow(glm::clamp(1.0f - settings_.damping, 0.0f, 1.0f), dt);
    const glm::vec3 g = settings_.gravity * dt;
    const float maxSpeed2 = settings_.maxSpeed * settings_.maxSpeed;
    for (int s = 0; s < n; ++s) {
        const bool moving = awake_[s] != 0;
        // Gravity and damping first, in the same pass.
        if (moving) {
            const float gs = actorGravity_[actorOf_[particleOf_[s]]];
            float vx = (vx_[s] + g.x * gs) * keep, vy = (vy_[s] + g.y * gs) * keep, vz = (vz_[s] + g.z * gs) * keep;
            const float s2 = vx * vx + vy * vy + vz * vz;
            if (s2 > maxSpeed2) {
                const float f = settings_.maxSpeed / std::sqrt(s2);
                vx *= f;
                vy *= f;
                vz *= f;
            }
            vx_[s] = vx;
            vy_[s] = vy;
            vz_[s] = vz;
        }
        const float x = x_[s] + (moving ? vx_[s] : 0.0f) * dt;
        const float y = y_[s] + (moving ? vy_[s] : 0.0f) * dt;
        const float z = z_[s] + (moving ? vz_[s] : 0.0f) * dt;
        const std::uint64_t key = CellKey(x, y, z, inv);
        const bool mover = s >= sortedCount_ || key != cellKey_[s];
        moved[s] = mover ? 1 : 0;
        cellKey_[s] = key;
        if (mover) movers_.push_back({key, s});
    }
    if (!movers_.empty()) {
        // Ties keep their slot order, so the order depends on nothing but the keys and the last order.
        auto before = [](const SortEntry& a, const SortEntry& b) { return a.key < b.key || (a.key == b.key && a.slot < b.slot); };
        std::sort(movers_.begin(), movers_.end(), before);
        int out = 0, s = 0;
        for (const SortEntry& m : movers_) {
            for (; s < n && (moved[s] || before({cellKey_[s], s}, m)); ++s)
                if (!moved[s]) fromSlot_[out++] = s;
            fromSlot_[out++] = m.slot;
        }
        for (; s < n; ++s)
            if (!moved[s]) fromSlot_[out++] = s;
        Permute(n);
    }
    sortedCount_ = n;
    // The substep's working values, in the new order.
    for (int s = 0; s < n; ++s) {
        const bool moving = awake_[s] != 0;
        sv_[4 * s] = moving ? vx_[s] : 0.0f;
        sv_[4 * s + 1] = moving ? vy_[s] : 0.0f;
        sv_[4 * s + 2] = moving ? vz_[s] : 0.0f;
        p4_[4 * s] = x_[s] + sv_[4 * s] * dt;
        p4_[4 * s + 1] = y_[s] + sv_[4 * s + 1] * dt;
        p4_[4 * s + 2] = z_[s] + sv_[4 * s + 2] * dt;
        p4_[4 * s + 3] = 0.0f;
        solving_[s] = awake_[s];
        const int a = actorOf_[particleOf_[s]];
        slotActor_[s] = a;
    }
}

void FluidSimulation::Permute(int n) {
    // Only the stretches whose slots change hands are moved: between two particles that changed cell the
    // rest shift by a slot or so, and much of a large pool keeps its place.
    int* const runs = permuteRuns_.data();
    int runCount = 0;
    for (int s = 0; s < n;) {
        if (fromSlot_[s] == s) {
            ++s;
            continue;
        }
        const int begin = s;
        while (s < n && fromSlot_[s] != s) ++s;
        runs[2 * runCount] = begin;
        runs[2 * runCount + 1] = s;
        ++runCount;
    }
    if (runCount == 0) return;
    Gather(particleOf_, spareI_, fromSlot_, runs, runCount);
    for (auto* v : {&x_, &y_, &z_, &vx_, &vy_, &vz_, &still_}) Gather(*v, spareF_, fromSlot_, runs, runCount);
    Gather(awake_, spareB_, fromSlot_, runs, runCount);
    Gather(cellKey_, spareK_, fromSlot_, runs, runCount);
    for (int r = 0; r < runCount; ++r)
        for (int s = runs[2 * r]; s < runs[2 * r + 1]; ++s) slotOf_[particleOf_[s]] = s;
}

void FluidSimulation::BuildCells() {
    const int n = ActiveCount();
    int count = 0;
    for (int s = 0; s < n; ++s)
        if (s == 0 || cellKey_[s] != cellKey_[s - 1]) {
            cells_[count] = cellKey_[s];
            cellStart_[count] = s;
            ++count;
        }
    cellStart_[count] = n;
    cellCount_ = count;
    awakeBefore_[0] = 0;
    for (int s = 0; s < n; ++s) awakeBefore_[s + 1] = awakeBefore_[s] + solving_[s];
}

void FluidSimulation::BuildCellPairs(int c) {
    const int cellCount = cellCount_;
    const float wake2 = settings_.wakeSpeed * settings_.wakeSpeed;
    // Each pair is found once, from its lower slot: the rest of the particle's own cell and the next cell
    // of its row, then the three cells around it in the next row up in y and in the three rows of the next
    // layer in z. Those rows begin further on in slot order cell by cell, so a cursor per row only moves
    // forward.
    const std::uint64_t rowOffset[4] = {kNextRowY, kNextRowZ - kNextRowY, kNextRowZ, kNextRowZ + kNextRowY};
    int* const rowCursor = rowCursor_;
    int next = pairStart_[cellStart_[c]];
    {
        const std::uint64_t key = cells_[c];
        const int first = cellStart_[c], last = cellStart_[c + 1];
        const int rowEnd = (c + 1 < cellCount && cells_[c + 1] == key + 1) ? cellStart_[c + 2] : last;
        int rangeBegin[4], rangeEnd[4], rangeCount = 0;
        bool anyAwake = awakeBefore_[rowEnd] > awakeBefore_[first];
        for (int r = 0; r < 4; ++r) {
            const std::uint64_t low = key + rowOffset[r] - 1, high = low + 2;
            int& q = rowCursor[r];
            while (q < cellCount && cells_[q] < low) ++q;
            int e = q;
            while (e < cellCount && cells_[e] <= high) ++e;
            if (e == q) continue;
            rangeBegin[rangeCount] = cellStart_[q];
            rangeEnd[rangeCount] = cellStart_[e];
            anyAwake = anyAwake || awakeBefore_[rangeEnd[rangeCount]] > awakeBefore_[rangeBegin[rangeCount]];
            ++rangeCount;
        }
        if (!anyAwake) {
            // Nothing moves here: pairs of resting particles are never solved.
            for (int s = first; s < last; ++s) {
                pairStart_[s + 1] = next;
                lastPartner_[s] = s;
            }
            return;
        }
        // The cell's candidates side by side, in the order they are met: the rest of its row, then the
        // ranges of the rows above and behind. Each particle of the cell scans them from just past itself
        // in one run, four at a time, whatever the rows look like.
        int m = 0, lastAwake = -1;
        auto gather = [&](int begin, int end) {
            for (int t = begin; t < end; ++t, ++m) {
                candX_[m] = p4_[4 * t];
                candY_[m] = p4_[4 * t + 1];
                candZ_[m] = p4_[4 * t + 2];
                candSolving_[m] = solving_[t] ? -1 : 0;
                candSlot_[m] = t;
                if (solving_[t]) lastAwake = m;
            }
        };
        gather(first, rowEnd);
        for (int r = 0; r < rangeCount; ++r) gather(rangeBegin[r], rangeEnd[r]);
        for (int i = m; i < m + 4; ++i) {
            // Padding no particle is near.
            candX_[i] = candY_[i] = candZ_[i] = std::numeric_limits<float>::infinity();
            candSolving_[i] = 0;
            candSlot_[i] = 0;
        }
        for (int s = first; s < last; ++s) {
            pairStart_[s + 1] = next;
            lastPartner_[s] = s;
            const bool solvingS = solving_[s] != 0;
            const int from = s - first + 1;
            // A resting particle keeps only its moving neighbours.
            if (!solvingS && lastAwake < from) continue;
            const float x = p4_[4 * s], y = p4_[4 * s + 1], z = p4_[4 * s + 2];
            int* out = &pairOther_[next];
            int count = 0, found = 0;
            // Branch-free: the distance test passes for only a few of the candidates, and the ones that
            // pass are appended in order; once the list is full the rest go to its spare entry.
#if defined(__SSE2__) && !defined(DF_FLUID_SCALAR)
            static const std::int8_t kPassing[16][4] = {
                {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {2, 0, 0, 0}, {0, 2, 0, 0},
                {1, 2, 0, 0}, {0, 1, 2, 0}, {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
                {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
            static const std::int8_t kCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
            const __m128 X = _mm_set1_ps(x), Y = _mm_set1_ps(y), Z = _mm_set1_ps(z), H2 = _mm_set1_ps(h2_);
            const __m128 anyone = solvingS ? _mm_castsi128_ps(_mm_set1_epi32(-1)) : _mm_setzero_ps();
            for (int j = from; j < m; j += 4) {
                const __m128 ddx = _mm_sub_ps(X, _mm_loadu_ps(&candX_[j]));
                const __m128 ddy = _mm_sub_ps(Y, _mm_loadu_ps(&candY_[j]));
                const __m128 ddz = _mm_sub_ps(Z, _mm_loadu_ps(&candZ_[j]));
                const __m128 r2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(ddx, ddx), _mm_mul_ps(ddy, ddy)), _mm_mul_ps(ddz, ddz));
                const __m128 moving =
                    _mm_or_ps(anyone, _mm_castsi128_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&candSolving_[j]))));
                const int bits = _mm_movemask_ps(_mm_and_ps(_mm_cmplt_ps(r2, H2), moving));
                const std::int8_t* lane = kPassing[bits];
                for (int i = 0; i < 4; ++i) out[count + i] = candSlot_[j + lane[i]];
                found += kCount[bits];
                count = std::min(count + kCount[bits], kMaxNeighbours - 1);
            }
#else
            for (int j = from; j < m; ++j) {
                const float ddx = x - candX_[j], ddy = y - candY_[j], ddz = z - candZ_[j];
                const bool near = (ddx * ddx + ddy * ddy + ddz * ddz < h2_) & (solvingS | (candSolving_[j] != 0));
                out[count] = candSlot_[j];
                found += static_cast<int>(near);
                count = std::min(count + static_cast<int>(near), kMaxNeighbours - 1);
            }
#endif
            droppedNeighbours_ += static_cast<std::uint64_t>(found - count);
            // A fast particle wakes the resting ones it meets.
            const float speed2S = sv_[4 * s] * sv_[4 * s] + sv_[4 * s + 1] * sv_[4 * s + 1] + sv_[4 * s + 2] * sv_[4 * s + 2];
            if (!solvingS || speed2S > wake2)
                for (int k = 0; k < count; ++k) {
                    const int t = out[k];
                    if (solvingS && !solving_[t]) Wake(t);
                    if (!solvingS && sv_[4 * t] * sv_[4 * t] + sv_[4 * t + 1] * sv_[4 * t + 1] + sv_[4 * t + 2] * sv_[4 * t + 2] > wake2) Wake(s);
                }
            // Pairs come in slot order, so the last is the farthest ahead.
            if (count > 0) lastPartner_[s] = out[count - 1];
            next += count;
            pairStart_[s + 1] = next;
        }
    }
}

Pose FluidSimulation::ColliderPoseAt(const FluidColliderEntry& c, float blend) const {
    return Interpolate(c.previousPose, c.pose, blend);
}

void FluidSimulation::PrepareColliders(float dt) {
    candidates_.clear();
    planes_.clear();
    const float r = settings_.particleRadius;
    for (int ci = 0; ci < static_cast<int>(colliders_.size()); ++ci) {
        const auto& c = colliders_[ci];
        colliderMoving_[ci] = c.alive && !SamePose(c.previousPose, c.pose);
        if (!c.alive) continue;
        Aabb zone = ShapeBounds(c.shape, c.pose);
        if (colliderMoving_[ci]) {
            const Aabb before = ShapeBounds(c.shape, c.previousPose);
            zone = {glm::min(zone.min, before.min), glm::max(zone.max, before.max)};
        }
        colliderZones_[ci] = zone.Expanded(r + settings_.contactOffset + settings_.maxSpeed * dt);
    }
}

void FluidSimulation::FindNearColliders(int begin, int end) {
    // With several colliders, those whose zones the stretch's moving particles all miss are passed over
    // for the whole stretch: in a row of moulds a particle meets only its own.
    nearColliders_.clear();
    int alive = 0;
    for (const auto& c : colliders_) alive += c.alive ? 1 : 0;
    const float inf = std::numeric_limits<float>::infinity();
    glm::vec3 lo(inf), hi(-inf);
    bool unknown = alive < 2;  // one collider is met anyway; a NaN position is inside every zone's test
    for (int s = begin; s < end && !unknown; ++s) {
        if (!solving_[s]) continue;
        const glm::vec3 p(p4_[4 * s], p4_[4 * s + 1], p4_[4 * s + 2]);
        unknown = p.x != p.x || p.y != p.y || p.z != p.z;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (int ci = 0; ci < static_cast<int>(colliders_.size()); ++ci) {
        if (!colliders_[ci].alive) continue;
        const Aabb& zone = colliderZones_[ci];
        if (!unknown && (hi.x < zone.min.x || lo.x > zone.max.x || hi.y < zone.min.y || lo.y > zone.max.y ||
                         hi.z < zone.min.z || lo.z > zone.max.z))
            continue;
        nearColliders_.push_back(ci);
    }
}

void FluidSimulation::FindColliderCandidates(int s) {
    // Only moving particles are solved against colliders. Candidates are listed by slot (and by collider
    // within a slot), so the solve takes each particle's own as it reaches it.
    if (!solving_[s]) return;
    const float x = p4_[4 * s], y = p4_[4 * s + 1], z = p4_[4 * s + 2];
    for (const int ci : nearColliders_) {
        const Aabb& zone = colliderZones_[ci];
        if (x < zone.min.x || x > zone.max.x || y < zone.min.y || y > zone.max.y || z < zone.min.z || z > zone.max.z)
            continue;
        const bool moving = colliderMoving_[ci] != 0;
        Candidate cand{s, ci, static_cast<int>(planes_.size()), moving ? -1 : 0};
        if (!moving) {
            AddContactPlanes(ci, s, cand);
            if (cand.planeCount == 0) continue;  // no surface near: nothing to solve
        }
        candidates_.push_back(cand);
    }
}

void FluidSimulation::AddContactPlanes(int collider, int s, Candidate& cand) {
    // Surfaces near where the particle starts this substep become planes it may not cross. Taken from
    // the start, a plane never flips to the far side of a thin wall, however hard the particle is pushed.
    const auto& c = colliders_[collider];
    const float r = settings_.particleRadius;
    const glm::vec3 o(x_[s], y_[s], z_[s]);
    const glm::vec3 p(p4_[4 * s], p4_[4 * s + 1], p4_[4 * s + 2]);
    const float reach = glm::length(p - o) + 3.0f * r + settings_.contactOffset;
    auto add = [&](float d, const glm::vec3& n) {
        if (d > reach) return;
        const glm::vec3 q = o - n * d;
        planes_.emplace_back(n, glm::dot(n, q));
        ++cand.planeCount;
    };
    if (c.shape.type == ShapeType::Container) {
        // Walls farther than the reach are passed by their bounds.
        const glm::vec3 local = c.pose.InverseTransformPoint(o) - c.shape.center;
        const auto& zones = colliderParts_[collider];
        for (std::size_t i = 0; i < c.shape.parts->size(); ++i) {
            if (!InsideExpanded(zones[i], local, reach + kFrameSlack)) continue;
            const auto& part = (*c.shape.parts)[i];
            const glm::quat rot = c.pose.rotation * part.rotation;
            const glm::vec3 centre = c.pose.TransformPoint(c.shape.center + part.center);
            glm::vec3 ln;
            const float d = BoxSignedDistance(part.halfExtents, glm::conjugate(rot) * (o - centre), &ln);
            add(d, rot * ln);
        }
    } else {
        if (!InsideExpanded(c.bounds, o, reach + kFrameSlack)) return;
        glm::vec3 n;
        const float d = ShapeSignedDistance(c.shape, c.pose, o, &n);
        add(d, n);
    }
}

void FluidSimulation::SweepAgainstColliders(int firstCandidate, float blend) {
    // A particle that crosses more than its radius in a substep is stopped at the first surface on its
    // path, so fast pours do not pass through walls.
    const float r = settings_.particleRadius;
    for (int i = firstCandidate; i < static_cast<int>(candidates_.size()); ++i) {
        const Candidate& cand = candidates_[i];
        const int s = cand.particle;
        if (!solving_[s] || cand.planeCount >= 0) continue;
        const glm::vec3 o(x_[s], y_[s], z_[s]);
        const glm::vec3 p(p4_[4 * s], p4_[4 * s + 1], p4_[4 * s + 2]);
        const glm::vec3 d = p - o;
        const float len = glm::length(d);
        if (len <= r * 0.5f) continue;
        const auto& c = colliders_[cand.collider];
        ShapeRayHit hit;
        const glm::vec3 dir = d / len;
        if (ShapeRaycast(c.shape, ColliderPoseAt(c, blend), o, dir, len + r, &hit)) {
            const glm::vec3 stop = o + dir * std::max(0.0f, hit.distance - r);
            p4_[4 * s] = stop.x;
            p4_[4 * s + 1] = stop.y;
            p4_[4 * s + 2] = stop.z;
        }
    }
}

// The pair kernels of the density solve. Four pairs go through at a time where SSE2 is there (every
// x86-64), one by one elsewhere; both do the same operations in the same order on each pair, add each
// pair's share in list order and leave no pair out (a pair outside the kernel adds zeros), so they give
// the same bits.
void FluidSimulation::DensityPairs(int s, float out[5]) {
    const float invRest = 1.0f / restDensity_;
    const float* p4 = p4_.data();
    float* shares = gradShares_.data();
    float* density = density_.data();
    float* pairLength = pairLength_.data();
    float* pairGradient = pairGradient_.data();
    const int begin = pairStart_[s], end = pairStart_[s + 1];
#if defined(__SSE2__) && !defined(DF_FLUID_SCALAR)
    const __m128 P = _mm_loadu_ps(p4 + 4 * s);
    const __m128 h2 = _mm_set1_ps(h2_), h = _mm_set1_ps(h_), poly6 = _mm_set1_ps(poly6_),
                 spiky = _mm_set1_ps(spiky_), inv = _mm_set1_ps(invRest);
    const __m128 tiny = _mm_set1_ps(1e-14f), apart = _mm_set1_ps(1e-4f), apart2 = _mm_set1_ps(1e-8f);
    const __m128 flip = _mm_set_ps(0.0f, -0.0f, -0.0f, -0.0f);  // negates the gradient, keeps the sum
    __m128 mine = _mm_setzero_ps();
    float myDensity = 0.0f;
    for (int k = begin; k < end; k += 4) {
        const int lanes = std::min(4, end - k);
        int t[4];
        for (int i = 0; i < 4; ++i) t[i] = i < lanes ? pairOther_[k + i] : s;
        __m128 dx = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[0]));
        __m128 dy = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[1]));
        __m128 dz = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[2]));
        __m128 dw = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[3]));
        _MM_TRANSPOSE4_PS(dx, dy, dz, dw);
        __m128 r2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(dx, dx), _mm_mul_ps(dy, dy)), _mm_mul_ps(dz, dz));
        const __m128 same = _mm_cmple_ps(r2, tiny);
        dx = _mm_or_ps(_mm_and_ps(same, apart), _mm_andnot_ps(same, dx));
        dy = _mm_andnot_ps(same, dy);
        dz = _mm_andnot_ps(same, dz);
        r2 = _mm_or_ps(_mm_and_ps(same, apart2), _mm_andnot_ps(same, r2));
        const __m128 len = _mm_sqrt_ps(r2);
        const __m128 inside = _mm_and_ps(_mm_cmplt_ps(r2, h2), LaneMask(lanes));
        const __m128 w = _mm_sub_ps(h2, r2);
        const __m128 wd = _mm_and_ps(inside, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(poly6, w), w), w));
        const __m128 q = _mm_sub_ps(h, len);
        const __m128 g =
            _mm_and_ps(inside, _mm_mul_ps(_mm_div_ps(_mm_mul_ps(_mm_mul_ps(spiky, q), q), len), inv));
        __m128 ex = _mm_mul_ps(dx, g), ey = _mm_mul_ps(dy, g), ez = _mm_mul_ps(dz, g);
        __m128 e2 = _mm_mul_ps(_mm_mul_ps(g, g), r2);
        if (lanes == 4) {
            _mm_storeu_ps(pairLength + k, len);
            _mm_storeu_ps(pairGradient + k, g);
        } else {
            alignas(16) float lane[2][4];
            _mm_store_ps(lane[0], len);
            _mm_store_ps(lane[1], g);
            for (int i = 0; i < lanes; ++i) {
                pairLength[k + i] = lane[0][i];
                pairGradient[k + i] = lane[1][i];
            }
        }
        alignas(16) float wds[4];
        _mm_store_ps(wds, wd);
        _MM_TRANSPOSE4_PS(ex, ey, ez, e2);
        const __m128 share[4] = {ex, ey, ez, e2};
        for (int i = 0; i < lanes; ++i) {
            mine = _mm_add_ps(mine, share[i]);
            myDensity += wds[i];
            float* theirs = shares + 4 * t[i];
            _mm_storeu_ps(theirs, _mm_add_ps(_mm_loadu_ps(theirs), _mm_xor_ps(share[i], flip)));
            density[t[i]] += wds[i];
        }
    }
    alignas(16) float m[4];
    _mm_store_ps(m, mine);
    out[0] = m[0];
    out[1] = m[1];
    out[2] = m[2];
    out[3] = m[3];
    out[4] = myDensity;
#else
    const float x = p4[4 * s], y = p4[4 * s + 1], z = p4[4 * s + 2];
    float mine[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float myDensity = 0.0f;
    for (int k = begin; k < end; ++k) {
        const int t = pairOther_[k];
        float dx = x - p4[4 * t], dy = y - p4[4 * t + 1], dz = z - p4[4 * t + 2];
        float r2 = dx * dx + dy * dy + dz * dz;
        if (r2 <= 1e-14f) {
            // Particles on the same spot part along a fixed axis, the lower slot one way.
            dx = 1e-4f;
            dy = dz = 0.0f;
            r2 = 1e-8f;
        }
        const float len = std::sqrt(r2);
        const bool inside = r2 < h2_;
        const float w = h2_ - r2;
        const float wd = inside ? poly6_ * w * w * w : 0.0f;
        const float q = h_ - len;
        const float g = inside ? spiky_ * q * q / len * invRest : 0.0f;
        const float share[4] = {dx * g, dy * g, dz * g, g * g * r2};
        pairLength[k] = len;
        pairGradient[k] = g;
        float* theirs = shares + 4 * t;
        for (int i = 0; i < 4; ++i) {
            mine[i] += share[i];
            theirs[i] += i < 3 ? -share[i] : share[i];
        }
        myDensity += wd;
        density[t] += wd;
    }
    for (int i = 0; i < 4; ++i) out[i] = mine[i];
    out[4] = myDensity;
#endif
}

void FluidSimulation::CorrectionPairs(int s, float out[3]) {
    const float tensionScale = 0.02f / tensionReference_;
    const float minDistance = 1.6f * settings_.particleRadius;
    float* moves = moves_.data();
    const float li = p4_[4 * s + 3];
    const float ks = actorTension_[slotActor_[s]] * tensionScale;
    const int begin = pairStart_[s], end = pairStart_[s + 1];
#if defined(__SSE2__) && !defined(DF_FLUID_SCALAR)
    const __m128 h = _mm_set1_ps(h_), one = _mm_set1_ps(1.0f), four = _mm_set1_ps(4.0f),
                 tenth = _mm_set1_ps(0.1f), minD = _mm_set1_ps(minDistance), scale = _mm_set1_ps(tensionScale),
                 zero = _mm_setzero_ps(), sign = _mm_set1_ps(-0.0f);
    const __m128 myLambda = _mm_set1_ps(li), myTension = _mm_set1_ps(ks);
    const float* p4 = p4_.data();
    // Its own position with a w of zero, so the offsets' fourth lane comes out as minus each
    // neighbour's multiplier.
    const __m128 P = _mm_and_ps(_mm_loadu_ps(p4 + 4 * s), LaneMask(3));
    const __m128 tiny = _mm_set1_ps(1e-14f), apart = _mm_set1_ps(1e-4f);
    __m128 mine = _mm_setzero_ps();
    for (int k = begin; k < end; k += 4) {
        const int lanes = std::min(4, end - k);
        int t[4];
        for (int i = 0; i < 4; ++i) t[i] = i < lanes ? pairOther_[k + i] : s;
        const __m128 valid = LaneMask(lanes);
        const __m128 len = _mm_and_ps(valid, _mm_loadu_ps(&pairLength_[k]));
        const __m128 g = _mm_and_ps(valid, _mm_loadu_ps(&pairGradient_[k]));
        const __m128 inside = _mm_and_ps(valid, _mm_cmplt_ps(len, h));
        // The pair's offset again, as the density pass had it.
        __m128 X = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[0]));
        __m128 Y = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[1]));
        __m128 Z = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[2]));
        __m128 W = _mm_sub_ps(P, _mm_loadu_ps(p4 + 4 * t[3]));
        _MM_TRANSPOSE4_PS(X, Y, Z, W);
        // The neighbours' moves so far, whose fourth lane carries their surface tension.
        const __m128 theirMoves[4] = {_mm_loadu_ps(moves + 4 * t[0]), _mm_loadu_ps(moves + 4 * t[1]),
                                      _mm_loadu_ps(moves + 4 * t[2]), _mm_loadu_ps(moves + 4 * t[3])};
        const __m128 theirTension = _mm_mul_ps(
            _mm_movehl_ps(_mm_unpackhi_ps(theirMoves[2], theirMoves[3]), _mm_unpackhi_ps(theirMoves[0], theirMoves[1])),
            scale);
        const __m128 both = _mm_sub_ps(myLambda, W);
        const __m128 u = _mm_div_ps(len, h);
        const __m128 ramp = _mm_sub_ps(one, u);
        __m128 cs = both;
        if (ks > 0.0f) cs = _mm_add_ps(both, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(myTension, four), u), ramp));
        const __m128 pulls = _mm_cmpgt_ps(theirTension, zero);
        const __m128 ct = _mm_or_ps(
            _mm_and_ps(pulls, _mm_add_ps(both, _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(theirTension, four), u), ramp))),
            _mm_andnot_ps(pulls, both));
        const __m128 negG = _mm_xor_ps(g, sign);
        const __m128 close = _mm_cmplt_ps(len, minD);
        const __m128 push = _mm_and_ps(close, _mm_mul_ps(_mm_div_ps(_mm_sub_ps(minD, len), len), tenth));
        const __m128 gs = _mm_and_ps(inside, _mm_add_ps(_mm_mul_ps(negG, cs), push));
        const __m128 gt = _mm_and_ps(inside, _mm_add_ps(_mm_mul_ps(negG, ct), push));
        const __m128 r2 = _mm_add_ps(_mm_add_ps(_mm_mul_ps(X, X), _mm_mul_ps(Y, Y)), _mm_mul_ps(Z, Z));
        const __m128 same = _mm_cmple_ps(r2, tiny);
        X = _mm_or_ps(_mm_and_ps(same, apart), _mm_andnot_ps(same, X));
        Y = _mm_andnot_ps(same, Y);
        Z = _mm_andnot_ps(same, Z);
        __m128 sx = _mm_mul_ps(X, gs), sy = _mm_mul_ps(Y, gs), sz = _mm_mul_ps(Z, gs), sw = zero;
        __m128 tx = _mm_mul_ps(X, gt), ty = _mm_mul_ps(Y, gt), tz = _mm_mul_ps(Z, gt), tw = zero;
        _MM_TRANSPOSE4_PS(sx, sy, sz, sw);
        _MM_TRANSPOSE4_PS(tx, ty, tz, tw);
        const __m128 mineShare[4] = {sx, sy, sz, sw}, theirShare[4] = {tx, ty, tz, tw};
        for (int i = 0; i < lanes; ++i) {
            mine = _mm_add_ps(mine, mineShare[i]);
            _mm_storeu_ps(moves + 4 * t[i], _mm_sub_ps(theirMoves[i], theirShare[i]));
        }
    }
    alignas(16) float m[4];
    _mm_store_ps(m, mine);
    out[0] = m[0];
    out[1] = m[1];
    out[2] = m[2];
#else
    float mine[3] = {0.0f, 0.0f, 0.0f};
    for (int k = begin; k < end; ++k) {
        const int t = pairOther_[k];
        const float len = pairLength_[k];
        const bool inside = len < h_;
        const float kt = actorTension_[slotActor_[t]] * tensionScale;
        const float both = li + p4_[4 * t + 3];
        const float u = len / h_;
        const float cs = ks > 0.0f ? both + ks * 4.0f * u * (1.0f - u) : both;
        const float ct = kt > 0.0f ? both + kt * 4.0f * u * (1.0f - u) : both;
        // The density of a thin surface layer stays below rest even when particles overlap, so a
        // minimum distance keeps them apart there.
        const float push = len < minDistance ? (minDistance - len) / len * 0.1f : 0.0f;
        const float gs = inside ? -pairGradient_[k] * cs + push : 0.0f;
        const float gt = inside ? -pairGradient_[k] * ct + push : 0.0f;
        // The pair's offset again, as the density pass had it.
        const float* a = &p4_[4 * s];
        const float* b = &p4_[4 * t];
        float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
        if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] <= 1e-14f) {
            d[0] = 1e-4f;
            d[1] = d[2] = 0.0f;
        }
        float* theirs = moves + 4 * t;
        for (int i = 0; i < 3; ++i) {
            mine[i] += d[i] * gs;
            theirs[i] -= d[i] * gt;
        }
    }
    for (int i = 0; i < 3; ++i) out[i] = mine[i];
#endif
}

void FluidSimulation::SolveConstraints(float dt, float blend) {
    const int n = ActiveCount();
    const int iterations = settings_.iterations;
    const float invRest = 1.0f / restDensity_;
    // Softening of the constraint, about one typical gradient sum: a column of fluid then rests without
    // ringing, at a few percent compression.
    const float eps = tensionReference_;
    const int* const lastPartner = lastPartner_.data();
    // A slot's sums cleared for the next pass; its predicted position is already where the pass reads it.
    auto prepare = [&](int s) {
        density_[s] = selfDensity_;
        for (int i = 0; i < 4; ++i) gradShares_[4 * s + i] = moves_[4 * s + i] = 0.0f;
        // The tension is carried along for the corrections, which never change it.
        moves_[4 * s + 3] = actorTension_[slotActor_[s]];
    };
    // Densities and multipliers. Each pair is measured once and counts for both its particles; its offset
    // and gradient are kept for the correction pass. A slot's pairs with lower slots were all counted
    // before its own turn, so its multiplier follows as soon as its own pairs are done.
    auto density = [&](int s) {
        float mine[5];
        DensityPairs(s, mine);
        // The multiplier goes in the fourth lane of the predicted position, where the corrections find
        // it with the position.
        if (!solving_[s]) {
            p4_[4 * s + 3] = 0.0f;
            return;
        }
        const float* back = &gradShares_[4 * s];
        const float gx = mine[0] + back[0], gy = mine[1] + back[1], gz = mine[2] + back[2];
        const float c = (density_[s] + mine[4]) * invRest - 1.0f;
        p4_[4 * s + 3] = c > 0.0f ? -c / (back[3] + mine[3] + gx * gx + gy * gy + gz * gz + eps) : 0.0f;
    };
    // Position corrections, Jacobi style: along -grad W, apart while a neighbourhood is too dense, and
    // together at middle range for surface tension.
    auto correct = [&](int s) {
        float mine[3];
        CorrectionPairs(s, mine);
        moves_[4 * s] += mine[0];
        moves_[4 * s + 1] += mine[1];
        moves_[4 * s + 2] += mine[2];
    };
    // Every pair of a slot lies at or above it, so each pass over the slots needs only a short stretch
    // ahead of it done by the pass before: densities up to a slot's last neighbour come before its
    // correction; a slot's correction is complete, and its move and collisions can follow, once every
    // lower slot is corrected; the next iteration's densities start where the slots up to the last
    // neighbour have moved. All the passes of all iterations thus sweep the slots together, a few layers
    // of cells apart, on data still in cache, and each pass still takes the slots in order, so every sum
    // is added up as it would be pass by pass.
    int prepared = 0;
    int* const dense = wave_.data();
    int* const corrected = dense + iterations;
    int* const moved = corrected + iterations;
    int* const cursor = moved + iterations;
    for (int k = 0; k < iterations; ++k) dense[k] = corrected[k] = moved[k] = cursor[k] = 0;
    // The pair search leads: once it has passed a slot, no later search reads that slot's predicted
    // position, so its collider candidates can be found, its sweep move it, and the solve take it up.
    for (int i = 0; i < 4; ++i) rowCursor_[i] = 0;
    pairStart_[0] = 0;
    int cell = 0, searched = 0;
    // The new velocities follow the last iteration the same way: a slot's own once it has moved, the
    // shares of viscosity once its neighbours have theirs, and the settling once every lower slot has
    // shared with it.
    const float inv = 1.0f / dt;
    int velocities = 0, shared = 0, settled = 0;
    constexpr int kChunk = 64;
    while (settled < n) {
        for (const int to = std::min(n, searched + kChunk); searched < to;) {
            BuildCellPairs(cell);
            searched = cellStart_[++cell];
        }
        // Each slot meets its colliders, is swept and is set up for the first iteration, one stretch at a
        // time: the steps of one slot touch only that slot.
        const int firstCandidate = static_cast<int>(candidates_.size());
        FindNearColliders(prepared, searched);
        for (int s = prepared; s < searched; ++s) {
            carried_[s] = 0;
            FindColliderCandidates(s);
        }
        SweepAgainstColliders(firstCandidate, blend);
        for (; prepared < searched; ++prepared) prepare(prepared);
        const int candidateCount = static_cast<int>(candidates_.size());
        for (int k = 0; k < iterations; ++k) {
            const int ready = k == 0 ? prepared : moved[k - 1];
            int& d = dense[k];
            while (d < ready && lastPartner[d] < ready) density(d++);
            int& c = corrected[k];
            while (c < d && lastPartner[c] < d) correct(c++);
            // The corrected stretch moves, meets its colliders and is set up for the next iteration.
            int& m = moved[k];
            const bool last = k == iterations - 1;
            for (int u = m; u < c; ++u) {
                if (!solving_[u]) continue;
                p4_[4 * u] += moves_[4 * u];
                p4_[4 * u + 1] += moves_[4 * u + 1];
                p4_[4 * u + 2] += moves_[4 * u + 2];
            }
            int& q = cursor[k];
            int e = q;
            while (e < candidateCount && candidates_[e].particle < c) ++e;
            if (e > q) SolveCollisions(q, e, dt, blend, last);
            q = e;
            if (!last)
                for (int u = m; u < c; ++u) prepare(u);
            m = c;
        }
        for (const int m = moved[iterations - 1]; velocities < m; ++velocities) NewVelocity(velocities, inv);
        while (shared < velocities && lastPartner[shared] < velocities) ShareVelocity(shared++);
        for (; settled < shared; ++settled) Settle(settled, dt);
    }
}

namespace {

// Pushes a particle out of one solid piece, or pulls it onto the surface when the fluid is sticky.
bool ProjectOut(float d, const glm::vec3& n, float stickZone, float adhesion, glm::vec3& p) {
    if (d >= stickZone) return false;
    if (d < 0.0f) p -= n * d;
    else p -= n * (d * adhesion);
    return true;
}

}  // namespace

void FluidSimulation::SolveCollisions(int begin, int end, float dt, float blend, bool friction) {
    const float r = settings_.particleRadius;
    const float substepFraction = dt / settings_.fixedStep;
    for (int i = begin; i < end; ++i) {
        const Candidate& cand = candidates_[i];
        const int s = cand.particle;
        if (!solving_[s]) continue;
        const auto& c = colliders_[cand.collider];
        const Pose pose = ColliderPoseAt(c, blend);
        glm::vec3 p(p4_[4 * s], p4_[4 * s + 1], p4_[4 * s + 2]);
        glm::vec3 n(0.0f);
        const float adhesion = actorAdhesion_[slotActor_[s]];
        const float stickZone = adhesion > 0.0f ? r : 0.0f;
        bool touched = false;
        if (cand.planeCount >= 0) {
            for (int k = 0; k < cand.planeCount; ++k) {
                const glm::vec4& plane = planes_[cand.firstPlane + k];
                const glm::vec3 pn(plane);
                const float d = glm::dot(pn, p) - plane.w - r;
                if (ProjectOut(d, pn, stickZone, adhesion, p)) {
                    touched = true;
                    n = pn;
                }
            }
        } else if (c.shape.type == ShapeType::Container) {
            // Each wall on its own, so a particle in a corner is pushed out of both walls, not back and
            // forth between them.
            for (const auto& part : *c.shape.parts) {
                const glm::quat rot = pose.rotation * part.rotation;
                const glm::vec3 centre = pose.TransformPoint(c.shape.center + part.center);
                glm::vec3 ln;
                const float d = BoxSignedDistance(part.halfExtents, glm::conjugate(rot) * (p - centre), &ln) - r;
                if (d >= stickZone) continue;
                const glm::vec3 wn = rot * ln;
                if (ProjectOut(d, wn, stickZone, adhesion, p)) {
                    touched = true;
                    n = wn;
                }
            }
        } else {
            const float d = ShapeSignedDistance(c.shape, pose, p, &n) - r;
            touched = ProjectOut(d, n, stickZone, adhesion, p);
        }
        if (!touched) continue;
        if (cand.planeCount < 0) carried_[s] = 1;
        if (friction) {
            // Slide relative to the collider's own motion over this substep.
            const glm::vec3 o(x_[s], y_[s], z_[s]);
            glm::vec3 motion(0.0f);
            if (!SamePose(c.previousPose, c.pose)) {
                const Pose before = ColliderPoseAt(c, blend - substepFraction);
                motion = pose.TransformPoint(before.InverseTransformPoint(o)) - o;
            }
            const glm::vec3 rel = (p - o) - motion;
            const glm::vec3 tangential = rel - n * glm::dot(rel, n);
            const float mu =
                std::max(glm::clamp(c.friction * 0.5f + actorFriction_[slotActor_[s]] * 0.5f, 0.0f, 1.0f), adhesion);
            p -= tangential * mu;
        }
        p4_[4 * s] = p.x;
        p4_[4 * s + 1] = p.y;
        p4_[4 * s + 2] = p.z;
    }
}

void FluidSimulation::NewVelocity(int s, float inv) {
    // The slot has made its last move, so its moves give their room to the viscosity shares.
    float* dv = moves_.data();
    dv[4 * s] = dv[4 * s + 1] = dv[4 * s + 2] = 0.0f;
    if (!solving_[s]) return;
    const float before2 = sv_[4 * s] * sv_[4 * s] + sv_[4 * s + 1] * sv_[4 * s + 1] + sv_[4 * s + 2] * sv_[4 * s + 2];
    float vx = (p4_[4 * s] - x_[s]) * inv, vy = (p4_[4 * s + 1] - y_[s]) * inv, vz = (p4_[4 * s + 2] - z_[s]) * inv;
    // Corrections may turn a particle but not speed it up: an impact cannot throw the pool out of its
    // cup faster than the pour came in.
    const float after2 = vx * vx + vy * vy + vz * vz;
    if (after2 > before2 && after2 > 0.0f) {
        const float f = std::sqrt(before2 / after2);
        vx *= f;
        vy *= f;
        vz *= f;
    }
    sv_[4 * s] = vx;
    sv_[4 * s + 1] = vy;
    sv_[4 * s + 2] = vz;
}

void FluidSimulation::ShareVelocity(int s) {
    // XSPH viscosity: neighbours share part of their velocity difference, each pair once for both.
    const float invRest = 1.0f / restDensity_;
    float* const dv = moves_.data();  // see NewVelocity
#if defined(__SSE2__) && !defined(DF_FLUID_SCALAR)
    // The three axes side by side, each added up as it would be on its own.
    const __m128 mineV = _mm_loadu_ps(&sv_[4 * s]);
    __m128 acc = _mm_setzero_ps();
#else
    float ax = 0.0f, ay = 0.0f, az = 0.0f;
#endif
    const int end = pairStart_[s + 1];
    // Distances of the last density pass: close enough for a blend of velocities.
    for (int k = pairStart_[s]; k < end; ++k) {
        const float len = pairLength_[k];
        const float r2 = len * len;
        // A pair that drifted out of reach shares nothing: its weight of zero leaves every sum as it is,
        // without a branch.
        const int t = pairOther_[k];
        const float w = r2 < h2_ ? h2_ - r2 : 0.0f;
        const float weight = poly6_ * w * w * w * invRest;
#if defined(__SSE2__) && !defined(DF_FLUID_SCALAR)
        const __m128 e = _mm_mul_ps(_mm_sub_ps(_mm_loadu_ps(&sv_[4 * t]), mineV), _mm_set1_ps(weight));
        acc = _mm_add_ps(acc, e);
        _mm_storeu_ps(&dv[4 * t], _mm_sub_ps(_mm_loadu_ps(&dv[4 * t]), e));
#else
        const float ex = (sv_[4 * t] - sv_[4 * s]) * weight, ey = (sv_[4 * t + 1] - sv_[4 * s + 1]) * weight,
                    ez = (sv_[4 * t + 2] - sv_[4 * s + 2]) * weight;
        ax += ex;
        ay += ey;
        az += ez;
        dv[4 * t] -= ex;
        dv[4 * t + 1] -= ey;
        dv[4 * t + 2] -= ez;
#endif
    }
#if defined(__SSE2__) && !defined(DF_FLUID_SCALAR)
    _mm_storeu_ps(&dv[4 * s], _mm_add_ps(_mm_loadu_ps(&dv[4 * s]), acc));
#else
    dv[4 * s] += ax;
    dv[4 * s + 1] += ay;
    dv[4 * s + 2] += az;
#endif
}

void FluidSimulation::Settle(int s, float dt) {
    if (!solving_[s]) return;
    // A particle slower than the sleep speed stays where it was: this keeps a settled pool from creeping,
    // and one that stays still long enough goes to sleep.
    const float sleep2 = settings_.sleepSpeed * settings_.sleepSpeed;
    const float mix = actorViscosity_[slotActor_[s]];
    float vx = sv_[4 * s], vy = sv_[4 * s + 1], vz = sv_[4 * s + 2];
    if (mix > 0.0f) {
        const float* dv = &moves_[4 * s];  // the viscosity shares, see NewVelocity
        vx += dv[0] * mix;
        vy += dv[1] * mix;
        vz += dv[2] * mix;
    }
    // A particle a moving collider pushed or carried must go where it was put.
    if (vx * vx + vy * vy + vz * vz < sleep2 && !carried_[s]) {
        vx_[s] = vy_[s] = vz_[s] = 0.0f;
        still_[s] += dt;
        if (still_[s] >= settings_.sleepDelay) awake_[s] = 0;
        return;
    }
    still_[s] = 0.0f;
    x_[s] = p4_[4 * s];
    y_[s] = p4_[4 * s + 1];
    z_[s] = p4_[4 * s + 2];
    vx_[s] = vx;
    vy_[s] = vy;
    vz_[s] = vz;
}

bool FluidSimulation::MeasureContact(int collider, const glm::vec3& at, FluidContact& out) const {
    const auto& c = colliders_[collider];
    const float r = settings_.particleRadius;
    const float offset = settings_.contactOffset;
    float d = 0.0f;
    glm::vec3 n(0.0f);
    if (c.shape.type == ShapeType::Container) {
        // As the shape's own distance, nearest wall first found, but only walls whose bounds are near.
        const glm::vec3 local = c.pose.InverseTransformPoint(at) - c.shape.center;
        const auto& zones = colliderParts_[collider];
        d = std::numeric_limits<float>::infinity();
        glm::vec3 ln(0.0f, 1.0f, 0.0f);
        for (std::size_t i = 0; i < c.shape.parts->size(); ++i) {
            if (!InsideExpanded(zones[i], local, r + offset + kFrameSlack)) continue;
            const auto& part = (*c.shape.parts)[i];
            glm::vec3 pn;
            const float s = BoxSignedDistance(part.halfExtents, glm::conjugate(part.rotation) * (local - part.center), &pn);
            if (s < d) {
                d = s;
                ln = part.rotation * pn;
            }
        }
        if (d == std::numeric_limits<float>::infinity()) return false;
        n = c.pose.TransformDirection(ln);
    } else {
        d = ShapeSignedDistance(c.shape, c.pose, at, &n);
    }
    d -= r;
    if (d >= offset) return false;
    out.collider = collider;
    out.distance = d;
    out.normal = n;
    return true;
}

void FluidSimulation::ReportContacts() {
    std::swap(previousContacts_, contacts_);
    contacts_.clear();
    auto stayedPut = [&](int id) {
        const auto& c = colliders_[id];
        return c.alive && SamePose(c.previousPose, c.pose);
    };
    // Sleeping particles next to colliders that stayed put touch what they touched last step.
    for (const auto& c : previousContacts_)
        if (active_[c.particle] && IsParticleAsleep(c.particle) && stayedPut(c.collider)) contacts_.push_back(c);
    const float r = settings_.particleRadius;
    const float offset = settings_.contactOffset;
    const int n = ActiveCount();
    awakeSlots_.clear();
    int alive = 0;
    bool anyMoved = false;
    for (const auto& c : colliders_) {
        alive += c.alive ? 1 : 0;
        anyMoved = anyMoved || (c.alive && !SamePose(c.previousPose, c.pose));
    }
    // With several colliders, the slots go in stretches with their bounds, so a collider passes over the
    // stretches it cannot touch; the contacts still come collider by collider, each in slot order. Only
    // a collider that moved measures resting particles, so only then do they count in the bounds.
    const int stretch = alive > 1 ? kReportStretch : n;
    int stretches = 0;
    for (int begin = 0; begin < n; begin += stretch, ++stretches) {
        const int end = std::min(n, begin + stretch);
        reportAwakeStart_[stretches] = static_cast<int>(awakeSlots_.size());
        const float inf = std::numeric_limits<float>::infinity();
        Aabb bounds{glm::vec3(inf), glm::vec3(-inf)};
        for (int s = begin; s < end; ++s) {
            if (awake_[s]) awakeSlots_.push_back(s);
            if (alive < 2 || !(awake_[s] || anyMoved)) continue;
            // A NaN position is inside no zone, so it may stay out of the bounds.
            const glm::vec3 p(x_[s], y_[s], z_[s]);
            bounds.min = glm::min(bounds.min, p);
            bounds.max = glm::max(bounds.max, p);
        }
        reportBounds_[stretches] = bounds;
    }
    reportAwakeStart_[stretches] = static_cast<int>(awakeSlots_.size());
    auto measure = [&](int ci, const Aabb& zone, int s) {
        const glm::vec3 at(x_[s], y_[s], z_[s]);
        if (!zone.Contains(at)) return;
        FluidContact contact;
        if (!MeasureContact(ci, at, contact)) return;
        if (!awake_[s] && contact.distance < 0.0f) Wake(s);  // a collider moved into resting fluid
        contact.particle = particleOf_[s];
        contacts_.push_back(contact);
    };
    for (int ci = 0; ci < static_cast<int>(colliders_.size()); ++ci) {
        const auto& c = colliders_[ci];
        if (!c.alive) continue;
        const Aabb zone = ShapeBounds(c.shape, c.pose).Expanded(r + offset);
        const bool stayed = SamePose(c.previousPose, c.pose);
        for (int k = 0; k < stretches; ++k) {
            if (alive > 1 && !reportBounds_[k].Overlaps(zone)) continue;
            // Resting particles only need measuring when this collider moved.
            if (stayed) {
                for (int i = reportAwakeStart_[k]; i < reportAwakeStart_[k + 1]; ++i) measure(ci, zone, awakeSlots_[i]);
            } else {
                for (int s = k * stretch, end = std::min(n, s + stretch); s < end; ++s) measure(ci, zone, s);
            }
        }
    }
}

}  // namespace df
