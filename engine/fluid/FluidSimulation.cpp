#include "engine/fluid/FluidSimulation.h"

#include <algorithm>
#include <cmath>

namespace df {
namespace {

constexpr int kMaxNeighbours = 32;
constexpr float kPi = 3.14159265358979f;
constexpr float kKernelScale = 3.0f;  // kernel radius in particle radii (1.5 particle spacings)

std::uint64_t CellKey(int ix, int iy, int iz) {
    const auto u = [](int v) { return static_cast<std::uint64_t>(static_cast<std::uint32_t>(v + (1 << 20)) & 0x1FFFFFu); };
    return (u(ix) << 42) | (u(iy) << 21) | u(iz);
}

// Fibonacci hashing of the mixed cell coordinates: the high bits are well spread even for the small,
// neighbouring coordinates a pour produces.
std::uint32_t HashCell(int ix, int iy, int iz, std::uint32_t shift) {
    const std::uint32_t h = (static_cast<std::uint32_t>(ix) * 73856093u) ^ (static_cast<std::uint32_t>(iy) * 19349663u) ^
                            (static_cast<std::uint32_t>(iz) * 83492791u);
    return (h * 2654435769u) >> shift;
}

Pose Interpolate(const Pose& a, const Pose& b, float t) {
    if (t >= 1.0f) return b;
    return {glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t)};
}

bool SamePose(const Pose& a, const Pose& b) { return a.position == b.position && a.rotation == b.rotation; }

}  // namespace

FluidSimulation::FluidSimulation(const FluidSolverSettings& settings) : pending_(settings), settings_(settings) {
    RefreshKernel();
}

void FluidSimulation::CommitSettings() {
    settings_ = pending_;
    settings_.substeps = std::max(1, settings_.substeps);
    settings_.iterations = std::max(1, settings_.iterations);
    RefreshKernel();
}

void FluidSimulation::RefreshKernel() {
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
    for (auto* v : {&x_, &y_, &z_, &vx_, &vy_, &vz_, &still_}) v->resize(n, 0.0f);
    active_.resize(n, 0);
    awake_.resize(n, 1);
    actorOf_.resize(n, -1);
    live_.reserve(n);
    order_.resize(n);
    cellKey_.resize(n);
    bucketOf_.resize(n);
    for (auto* v : {&px_, &py_, &pz_, &ox_, &oy_, &oz_, &lambda_, &dx_, &dy_, &dz_, &svx_, &svy_, &svz_,
                    &viscosity_, &tension_, &adhesion_, &friction_})
        v->resize(n, 0.0f);
    sAwake_.resize(n, 0);
    carried_.resize(n, 0);
    neighbourStart_.resize(n, 0);
    neighbourCount_.resize(n, 0);
    neighbours_.resize(n * kMaxNeighbours);
    for (auto* v : {&pairX_, &pairY_, &pairZ_, &pairLength_, &pairGradient_}) v->resize(n * kMaxNeighbours, 0.0f);
    std::uint32_t table = 64;
    bucketShift_ = 26;
    while (table < 2 * n) {
        table <<= 1;
        --bucketShift_;
    }
    bucketStart_.assign(table + 1, 0);
    bucketCursor_.assign(table, 0);
    candidates_.reserve(n * 2);
    awakeSlots_.reserve(n);
    awakeParticles_.reserve(n);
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
        for (int q : live_) {
            awake_[q] = 1;
            still_[q] = 0.0f;
        }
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
    for (int i = 0; i < static_cast<int>(colliders_.size()); ++i)
        if (!colliders_[i].alive) {
            colliders_[i] = std::move(entry);
            return i;
        }
    colliders_.push_back(std::move(entry));
    return static_cast<int>(colliders_.size()) - 1;
}

void FluidSimulation::RemoveCollider(FluidColliderId id) {
    if (id < 0 || id >= static_cast<int>(colliders_.size()) || !colliders_[id].alive) return;
    const Aabb zone = colliders_[id].bounds.Expanded(h_);
    for (int p : live_)
        if (zone.Contains(Position(p))) {
            awake_[p] = 1;
            still_[p] = 0.0f;
        }
    colliders_[id].alive = false;
    colliders_[id].shape = Shape{};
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
    const Aabb zone = c.bounds.Expanded(h_);
    for (int p : live_)
        if (zone.Contains(Position(p))) {
            awake_[p] = 1;
            still_[p] = 0.0f;
        }
}

void FluidSimulation::SetMaterial(FluidActorId id, std::shared_ptr<FluidMaterial> material) {
    if (auto* a = Actor(id); a && material) a->material = std::move(material);
}

void FluidSimulation::SetParticleActive(int index, bool active) {
    if (index < 0 || index >= ParticleCapacity() || actorOf_[index] < 0) return;
    if ((active_[index] != 0) == active) return;
    active_[index] = active ? 1 : 0;
    if (active) {
        awake_[index] = 1;
        still_[index] = 0.0f;
    }
    RebuildLiveList();
}

void FluidSimulation::SetPosition(int index, const glm::vec3& p) {
    x_[index] = p.x;
    y_[index] = p.y;
    z_[index] = p.z;
    awake_[index] = 1;
    still_[index] = 0.0f;
}

int FluidSimulation::AwakeCount() const {
    int n = 0;
    for (int p : live_) n += awake_[p];
    return n;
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

void FluidSimulation::RebuildLiveList() {
    live_.clear();
    for (const auto& actor : actors_) {
        if (!actor.enabled) continue;
        for (int i = 0; i < actor.emitted; ++i) {
            const int p = actor.particleIndices[i];
            if (active_[p]) live_.push_back(p);
        }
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
    const glm::vec3 pos = actor.pose.position + forward * offset + right * a + up * b;
    const glm::vec3 vel = forward * actor.emitter.speed;
    x_[p] = pos.x;
    y_[p] = pos.y;
    z_[p] = pos.z;
    vx_[p] = vel.x;
    vy_[p] = vel.y;
    vz_[p] = vel.z;
    active_[p] = 1;
    awake_[p] = 1;
    still_[p] = 0.0f;
    actorOf_[p] = actorIndex;
}

int FluidSimulation::PlaceParticle(FluidActorId id, const glm::vec3& position, const glm::vec3& velocity) {
    const int ai = ActorIndex(id);
    if (ai < 0) return -1;
    FluidActor& actor = actors_[ai];
    if (actor.emitted >= static_cast<int>(actor.particleIndices.size())) return -1;
    const int p = actor.particleIndices[actor.emitted++];
    x_[p] = position.x;
    y_[p] = position.y;
    z_[p] = position.z;
    vx_[p] = velocity.x;
    vy_[p] = velocity.y;
    vz_[p] = velocity.z;
    active_[p] = 1;
    awake_[p] = 1;
    still_[p] = 0.0f;
    RebuildLiveList();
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
        for (int p : live_)
            if (!awake_[p] && swept.Contains(Position(p))) {
                awake_[p] = 1;
                still_[p] = 0.0f;
            }
    }
}

void FluidSimulation::Substep(float dt, float blend) {
    const float keep = std::pow(glm::clamp(1.0f - settings_.damping, 0.0f, 1.0f), dt);
    const glm::vec3 g = settings_.gravity * dt;
    const float maxSpeed2 = settings_.maxSpeed * settings_.maxSpeed;
    for (int p : live_) {
        if (!awake_[p]) continue;
        const float gs = actorGravity_[actorOf_[p]];
        float vx = (vx_[p] + g.x * gs) * keep, vy = (vy_[p] + g.y * gs) * keep, vz = (vz_[p] + g.z * gs) * keep;
        const float s2 = vx * vx + vy * vy + vz * vz;
        if (s2 > maxSpeed2) {
            const float f = settings_.maxSpeed / std::sqrt(s2);
            vx *= f;
            vy *= f;
            vz *= f;
        }
        vx_[p] = vx;
        vy_[p] = vy;
        vz_[p] = vz;
    }
    BuildGrid();
    BuildNeighbours();
    FindColliderCandidates(dt);
    std::fill(carried_.begin(), carried_.begin() + static_cast<std::ptrdiff_t>(live_.size()), 0);
    SweepAgainstColliders(blend);
    const int iterations = settings_.iterations;
    for (int it = 0; it < iterations; ++it) {
        SolveDensity();
        SolveCollisions(dt, blend, it == iterations - 1);
    }
    UpdateVelocities(dt);
}

void FluidSimulation::BuildGrid() {
    const int n = static_cast<int>(live_.size());
    const float inv = 1.0f / h_;
    const float dt = settings_.fixedStep / static_cast<float>(settings_.substeps);
    std::fill(bucketStart_.begin(), bucketStart_.end(), 0u);
    for (int k = 0; k < n; ++k) {
        const int p = live_[k];
        const bool moving = awake_[p] != 0;
        const float x = x_[p] + (moving ? vx_[p] * dt : 0.0f);
        const float y = y_[p] + (moving ? vy_[p] * dt : 0.0f);
        const float z = z_[p] + (moving ? vz_[p] * dt : 0.0f);
        const int ix = static_cast<int>(std::floor(x * inv));
        const int iy = static_cast<int>(std::floor(y * inv));
        const int iz = static_cast<int>(std::floor(z * inv));
        const std::uint32_t b = HashCell(ix, iy, iz, bucketShift_);
        bucketOf_[k] = b;
        cellKey_[k] = CellKey(ix, iy, iz);
        ++bucketStart_[b + 1];
    }
    for (std::size_t b = 1; b < bucketStart_.size(); ++b) bucketStart_[b] += bucketStart_[b - 1];
    // Counting sort into grid order.
    std::copy(bucketStart_.begin(), bucketStart_.end() - 1, bucketCursor_.begin());
    for (int k = 0; k < n; ++k) order_[bucketCursor_[bucketOf_[k]]++] = k;
    // Gather in grid order; keys follow so a bucket scan can tell cells apart.
    for (int s = 0; s < n; ++s) {
        const int k = order_[s];
        const int p = live_[k];
        const bool moving = awake_[p] != 0;
        ox_[s] = x_[p];
        oy_[s] = y_[p];
        oz_[s] = z_[p];
        svx_[s] = moving ? vx_[p] : 0.0f;
        svy_[s] = moving ? vy_[p] : 0.0f;
        svz_[s] = moving ? vz_[p] : 0.0f;
        px_[s] = x_[p] + svx_[s] * dt;
        py_[s] = y_[p] + svy_[s] * dt;
        pz_[s] = z_[p] + svz_[s] * dt;
        sAwake_[s] = awake_[p];
        const int a = actorOf_[p];
        viscosity_[s] = actorViscosity_[a];
        tension_[s] = actorTension_[a];
        adhesion_[s] = actorAdhesion_[a];
        friction_[s] = actorFriction_[a];
        lambda_[s] = 0.0f;
        order_[s] = p;  // from here on order_ maps grid slot -> particle
    }
    for (int s = 0; s < n; ++s) {
        const float bx = px_[s] * inv, by = py_[s] * inv, bz = pz_[s] * inv;
        const int ix = static_cast<int>(std::floor(bx)), iy = static_cast<int>(std::floor(by)),
                  iz = static_cast<int>(std::floor(bz));
        cellKey_[s] = CellKey(ix, iy, iz);
    }
}

void FluidSimulation::BuildNeighbours() {
    const int n = static_cast<int>(live_.size());
    const float inv = 1.0f / h_;
    const float wake2 = settings_.wakeSpeed * settings_.wakeSpeed;
    struct Range {
        std::uint32_t begin, end;
        std::uint64_t key;
    };
    Range ranges[27];
    // Particles of one cell lie together in grid order: their 27 neighbour cells are looked up once.
    for (int run = 0; run < n;) {
        const std::uint64_t runKey = cellKey_[run];
        int runEnd = run + 1;
        while (runEnd < n && cellKey_[runEnd] == runKey) ++runEnd;
        bool anyAwake = false;
        for (int s = run; s < runEnd; ++s) {
            neighbourCount_[s] = 0;
            neighbourStart_[s] = s * kMaxNeighbours;
            anyAwake = anyAwake || sAwake_[s];
        }
        if (!anyAwake) {
            run = runEnd;
            continue;
        }
        const int cx = static_cast<int>(std::floor(px_[run] * inv));
        const int cy = static_cast<int>(std::floor(py_[run] * inv));
        const int cz = static_cast<int>(std::floor(pz_[run] * inv));
        int rangeCount = 0;
        for (int ix = cx - 1; ix <= cx + 1; ++ix)
            for (int iy = cy - 1; iy <= cy + 1; ++iy)
                for (int iz = cz - 1; iz <= cz + 1; ++iz) {
                    const std::uint32_t b = HashCell(ix, iy, iz, bucketShift_);
                    if (bucketStart_[b] == bucketStart_[b + 1]) continue;
                    ranges[rangeCount++] = {bucketStart_[b], bucketStart_[b + 1], CellKey(ix, iy, iz)};
                }
        for (int s = run; s < runEnd; ++s) {
            if (!sAwake_[s]) continue;
            const float x = px_[s], y = py_[s], z = pz_[s];
            int* out = &neighbours_[s * kMaxNeighbours];
            int count = 0, found = 0;
            // Branch-free scan: the distance test passes for only a few of the candidates.
            for (int k = 0; k < rangeCount; ++k) {
                const Range& range = ranges[k];
                for (std::uint32_t e = range.begin; e < range.end; ++e) {
                    const int t = static_cast<int>(e);
                    const float ddx = x - px_[t], ddy = y - py_[t], ddz = z - pz_[t];
                    const bool near = (ddx * ddx + ddy * ddy + ddz * ddz < h2_) & (t != s) & (cellKey_[t] == range.key);
                    out[count] = t;
                    found += static_cast<int>(near);
                    count = std::min(count + static_cast<int>(near), kMaxNeighbours - 1);
                }
            }
            droppedNeighbours_ += static_cast<std::uint64_t>(found - count);
            neighbourCount_[s] = count;
            if (svx_[s] * svx_[s] + svy_[s] * svy_[s] + svz_[s] * svz_[s] > wake2)
                for (int m = 0; m < count; ++m)
                    if (!sAwake_[out[m]]) {
                        awake_[order_[out[m]]] = 1;
                        still_[order_[out[m]]] = 0.0f;
                    }
        }
        run = runEnd;
    }
}

Pose FluidSimulation::ColliderPoseAt(const FluidColliderEntry& c, float blend) const {
    return Interpolate(c.previousPose, c.pose, blend);
}

void FluidSimulation::FindColliderCandidates(float dt) {
    candidates_.clear();
    planes_.clear();
    const int n = static_cast<int>(live_.size());
    // Only moving particles are solved against colliders; listing them once spares a test per collider.
    awakeSlots_.clear();
    for (int s = 0; s < n; ++s)
        if (sAwake_[s]) awakeSlots_.push_back(s);
    const float r = settings_.particleRadius;
    for (int ci = 0; ci < static_cast<int>(colliders_.size()); ++ci) {
        const auto& c = colliders_[ci];
        if (!c.alive) continue;
        const bool moving = !SamePose(c.previousPose, c.pose);
        Aabb zone = ShapeBounds(c.shape, c.pose);
        if (moving) {
            const Aabb before = ShapeBounds(c.shape, c.previousPose);
            zone = {glm::min(zone.min, before.min), glm::max(zone.max, before.max)};
        }
        zone = zone.Expanded(r + settings_.contactOffset + settings_.maxSpeed * dt);
        for (int s : awakeSlots_) {
            const float x = px_[s], y = py_[s], z = pz_[s];
            if (x < zone.min.x || x > zone.max.x || y < zone.min.y || y > zone.max.y || z < zone.min.z ||
                z > zone.max.z)
                continue;
            Candidate cand{s, ci, static_cast<int>(planes_.size()), moving ? -1 : 0};
            if (!moving) AddContactPlanes(c, s, cand);
            candidates_.push_back(cand);
        }
    }
}

void FluidSimulation::AddContactPlanes(const FluidColliderEntry& c, int s, Candidate& cand) {
    // Surfaces near where the particle starts this substep become planes it may not cross. Taken from
    // the start, a plane never flips to the far side of a thin wall, however hard the particle is pushed.
    const float r = settings_.particleRadius;
    const glm::vec3 o(ox_[s], oy_[s], oz_[s]);
    const glm::vec3 p(px_[s], py_[s], pz_[s]);
    const float reach = glm::length(p - o) + 3.0f * r + settings_.contactOffset;
    auto add = [&](float d, const glm::vec3& n) {
        if (d > reach) return;
        const glm::vec3 q = o - n * d;
        planes_.emplace_back(n, glm::dot(n, q));
        ++cand.planeCount;
    };
    if (c.shape.type == ShapeType::Container) {
        for (const auto& part : *c.shape.parts) {
            const glm::quat rot = c.pose.rotation * part.rotation;
            const glm::vec3 centre = c.pose.TransformPoint(c.shape.center + part.center);
            glm::vec3 ln;
            const float d = BoxSignedDistance(part.halfExtents, glm::conjugate(rot) * (o - centre), &ln);
            add(d, rot * ln);
        }
    } else {
        glm::vec3 n;
        const float d = ShapeSignedDistance(c.shape, c.pose, o, &n);
        add(d, n);
    }
}

void FluidSimulation::SweepAgainstColliders(float blend) {
    // A particle that crosses more than its radius in a substep is stopped at the first surface on its
    // path, so fast pours do not pass through walls.
    const float r = settings_.particleRadius;
    for (const auto& cand : candidates_) {
        const int s = cand.particle;
        if (!sAwake_[s] || cand.planeCount >= 0) continue;
        const glm::vec3 o(ox_[s], oy_[s], oz_[s]);
        const glm::vec3 p(px_[s], py_[s], pz_[s]);
        const glm::vec3 d = p - o;
        const float len = glm::length(d);
        if (len <= r * 0.5f) continue;
        const auto& c = colliders_[cand.collider];
        ShapeRayHit hit;
        const glm::vec3 dir = d / len;
        if (ShapeRaycast(c.shape, ColliderPoseAt(c, blend), o, dir, len + r, &hit)) {
            const glm::vec3 stop = o + dir * std::max(0.0f, hit.distance - r);
            px_[s] = stop.x;
            py_[s] = stop.y;
            pz_[s] = stop.z;
        }
    }
}

void FluidSimulation::SolveDensity() {
    const int n = static_cast<int>(live_.size());
    const float invRest = 1.0f / restDensity_;
    // Softening of the constraint, about one typical gradient sum: a column of fluid then rests without
    // ringing, at a few percent compression.
    const float eps = tensionReference_;
    // Densities and multipliers; each pair's offset and gradient are kept for the correction pass.
    for (int s = 0; s < n; ++s) {
        if (!sAwake_[s]) {
            lambda_[s] = 0.0f;
            continue;
        }
        const float x = px_[s], y = py_[s], z = pz_[s];
        float density = selfDensity_;
        float gx = 0.0f, gy = 0.0f, gz = 0.0f, sum2 = 0.0f;
        const int base = neighbourStart_[s];
        const int* nb = &neighbours_[base];
        for (int k = 0; k < neighbourCount_[s]; ++k) {
            const int t = nb[k];
            float ddx = x - px_[t], ddy = y - py_[t], ddz = z - pz_[t];
            float r2 = ddx * ddx + ddy * ddy + ddz * ddz;
            if (r2 <= 1e-14f) {
                // Particles on the same spot part along a fixed axis, the lower slot one way.
                ddx = s < t ? 1e-4f : -1e-4f;
                ddy = ddz = 0.0f;
                r2 = 1e-8f;
            }
            const float len = std::sqrt(r2);
            float g = 0.0f;
            if (r2 < h2_) {
                const float w = h2_ - r2;
                density += poly6_ * w * w * w;
                const float q = h_ - len;
                g = spiky_ * q * q / len * invRest;
                gx += ddx * g;
                gy += ddy * g;
                gz += ddz * g;
                sum2 += g * g * r2;
            }
            pairX_[base + k] = ddx;
            pairY_[base + k] = ddy;
            pairZ_[base + k] = ddz;
            pairLength_[base + k] = len;
            pairGradient_[base + k] = g;
        }
        const float c = density * invRest - 1.0f;
        lambda_[s] = c > 0.0f ? -c / (sum2 + gx * gx + gy * gy + gz * gz + eps) : 0.0f;
    }
    // Position corrections, Jacobi style: along -grad W, apart while a neighbourhood is too dense, and
    // together at middle range for surface tension.
    const float tensionScale = 0.02f / tensionReference_;
    const float minDistance = 1.6f * settings_.particleRadius;
    for (int s = 0; s < n; ++s) {
        dx_[s] = dy_[s] = dz_[s] = 0.0f;
        if (!sAwake_[s]) continue;
        const float li = lambda_[s];
        const float k = tension_[s] * tensionScale;
        float ax = 0.0f, ay = 0.0f, az = 0.0f;
        const int base = neighbourStart_[s];
        const int* nb = &neighbours_[base];
        for (int m = 0; m < neighbourCount_[s]; ++m) {
            const float len = pairLength_[base + m];
            if (len >= h_) continue;
            float coeff = li + lambda_[nb[m]];
            if (k > 0.0f) {
                const float u = len / h_;
                coeff += k * 4.0f * u * (1.0f - u);
            }
            float g = -pairGradient_[base + m] * coeff;
            // The density of a thin surface layer stays below rest even when particles overlap, so a
            // minimum distance keeps them apart there.
            if (len < minDistance) g += (minDistance - len) / len * 0.1f;
            ax += pairX_[base + m] * g;
            ay += pairY_[base + m] * g;
            az += pairZ_[base + m] * g;
        }
        dx_[s] = ax;
        dy_[s] = ay;
        dz_[s] = az;
    }
    for (int s = 0; s < n; ++s) {
        px_[s] += dx_[s];
        py_[s] += dy_[s];
        pz_[s] += dz_[s];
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

void FluidSimulation::SolveCollisions(float dt, float blend, bool friction) {
    const float r = settings_.particleRadius;
    const float substepFraction = dt / settings_.fixedStep;
    for (const auto& cand : candidates_) {
        const int s = cand.particle;
        if (!sAwake_[s]) continue;
        const auto& c = colliders_[cand.collider];
        const Pose pose = ColliderPoseAt(c, blend);
        glm::vec3 p(px_[s], py_[s], pz_[s]);
        glm::vec3 n(0.0f);
        const float stickZone = adhesion_[s] > 0.0f ? r : 0.0f;
        bool touched = false;
        if (cand.planeCount >= 0) {
            for (int k = 0; k < cand.planeCount; ++k) {
                const glm::vec4& plane = planes_[cand.firstPlane + k];
                const glm::vec3 pn(plane);
                const float d = glm::dot(pn, p) - plane.w - r;
                if (ProjectOut(d, pn, stickZone, adhesion_[s], p)) {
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
                if (ProjectOut(d, wn, stickZone, adhesion_[s], p)) {
                    touched = true;
                    n = wn;
                }
            }
        } else {
            const float d = ShapeSignedDistance(c.shape, pose, p, &n) - r;
            touched = ProjectOut(d, n, stickZone, adhesion_[s], p);
        }
        if (!touched) continue;
        if (cand.planeCount < 0) carried_[s] = 1;
        if (friction) {
            // Slide relative to the collider's own motion over this substep.
            const glm::vec3 o(ox_[s], oy_[s], oz_[s]);
            glm::vec3 motion(0.0f);
            if (!SamePose(c.previousPose, c.pose)) {
                const Pose before = ColliderPoseAt(c, blend - substepFraction);
                motion = pose.TransformPoint(before.InverseTransformPoint(o)) - o;
            }
            const glm::vec3 rel = (p - o) - motion;
            const glm::vec3 tangential = rel - n * glm::dot(rel, n);
            const float mu =
                std::max(glm::clamp(c.friction * 0.5f + friction_[s] * 0.5f, 0.0f, 1.0f), adhesion_[s]);
            p -= tangential * mu;
        }
        px_[s] = p.x;
        py_[s] = p.y;
        pz_[s] = p.z;
    }
}

void FluidSimulation::UpdateVelocities(float dt) {
    const int n = static_cast<int>(live_.size());
    const float inv = 1.0f / dt;
    for (int s = 0; s < n; ++s) {
        if (!sAwake_[s]) continue;
        const float before2 = svx_[s] * svx_[s] + svy_[s] * svy_[s] + svz_[s] * svz_[s];
        float vx = (px_[s] - ox_[s]) * inv, vy = (py_[s] - oy_[s]) * inv, vz = (pz_[s] - oz_[s]) * inv;
        // Corrections may turn a particle but not speed it up: an impact cannot throw the pool out of
        // its cup faster than the pour came in.
        const float after2 = vx * vx + vy * vy + vz * vz;
        if (after2 > before2 && after2 > 0.0f) {
            const float f = std::sqrt(before2 / after2);
            vx *= f;
            vy *= f;
            vz *= f;
        }
        svx_[s] = vx;
        svy_[s] = vy;
        svz_[s] = vz;
    }
    // XSPH viscosity: neighbours share part of their velocity difference.
    const float invRest = 1.0f / restDensity_;
    for (int s = 0; s < n; ++s) {
        dx_[s] = dy_[s] = dz_[s] = 0.0f;
        if (!sAwake_[s] || viscosity_[s] <= 0.0f) continue;
        float ax = 0.0f, ay = 0.0f, az = 0.0f;
        const int base = neighbourStart_[s];
        const int* nb = &neighbours_[base];
        // Distances of the last density pass: close enough for a blend of velocities.
        for (int m = 0; m < neighbourCount_[s]; ++m) {
            const int t = nb[m];
            const float len = pairLength_[base + m];
            const float r2 = len * len;
            if (r2 >= h2_) continue;
            const float w = h2_ - r2;
            const float weight = poly6_ * w * w * w * invRest;
            ax += (svx_[t] - svx_[s]) * weight;
            ay += (svy_[t] - svy_[s]) * weight;
            az += (svz_[t] - svz_[s]) * weight;
        }
        dx_[s] = ax * viscosity_[s];
        dy_[s] = ay * viscosity_[s];
        dz_[s] = az * viscosity_[s];
    }
    // A particle slower than the sleep speed stays where it was: this keeps a settled pool from creeping,
    // and one that stays still long enough goes to sleep.
    const float sleep2 = settings_.sleepSpeed * settings_.sleepSpeed;
    for (int s = 0; s < n; ++s) {
        const int p = order_[s];
        if (!sAwake_[s]) continue;
        const float vx = svx_[s] + dx_[s], vy = svy_[s] + dy_[s], vz = svz_[s] + dz_[s];
        // A particle a moving collider pushed or carried must go where it was put.
        if (vx * vx + vy * vy + vz * vz < sleep2 && !carried_[s]) {
            vx_[p] = vy_[p] = vz_[p] = 0.0f;
            still_[p] += dt;
            if (still_[p] >= settings_.sleepDelay) awake_[p] = 0;
            continue;
        }
        still_[p] = 0.0f;
        x_[p] = px_[s];
        y_[p] = py_[s];
        z_[p] = pz_[s];
        vx_[p] = vx;
        vy_[p] = vy;
        vz_[p] = vz;
    }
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
        if (active_[c.particle] && !awake_[c.particle] && stayedPut(c.collider)) contacts_.push_back(c);
    const float r = settings_.particleRadius;
    const float offset = settings_.contactOffset;
    awakeParticles_.clear();
    for (int p : live_)
        if (awake_[p]) awakeParticles_.push_back(p);
    for (int ci = 0; ci < static_cast<int>(colliders_.size()); ++ci) {
        const auto& c = colliders_[ci];
        if (!c.alive) continue;
        const bool moving = !SamePose(c.previousPose, c.pose);
        const Aabb zone = ShapeBounds(c.shape, c.pose).Expanded(r + offset);
        // Resting particles only need measuring when this collider moved.
        for (int p : moving ? live_ : awakeParticles_) {
            const glm::vec3 at = Position(p);
            if (!zone.Contains(at)) continue;
            glm::vec3 n;
            const float d = ShapeSignedDistance(c.shape, c.pose, at, &n) - r;
            if (d >= offset) continue;
            if (!awake_[p] && d < 0.0f) {
                awake_[p] = 1;  // a collider moved into resting fluid
                still_[p] = 0.0f;
            }
            contacts_.push_back({p, ci, d, n});
        }
    }
}

}  // namespace df
