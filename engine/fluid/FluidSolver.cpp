/*
 * Drives the fluid simulation from the engine's physics stage. While the component is enabled, one
 * hook calls Tick, which turns frame time into fixed steps. Each step copies collider and emitter
 * state into the simulation, advances it, then hands the contacts to the listeners. The links
 * remember what was last sent for each collider, and the owner table, indexed by simulation
 * collider id, leads from a contact back to its component.
 */
#include "engine/fluid/FluidSolver.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/physics/Collider.h"

namespace df {

FluidEmitter* FluidSolver::ActorEmitter(int actorIndex) const {
    const auto& actors = simulation_.Actors();
    if (actorIndex < 0 || actorIndex >= static_cast<int>(actors.size())) return nullptr;
    // Matches on the actor's id rather than its index, since the emitter list need not be in actor
    // order. Handles that no longer resolve are skipped.
    for (const auto& h : emitters_)
        if (FluidEmitter* e = h.get(); e && e->actor_ == actors[actorIndex].id) return e;
    return nullptr;
}

int FluidSolver::AddContactListener(ContactListener listener) {
    // Ids only grow and new entries go at the back, so the list stays sorted by id; the walk in
    // Step depends on that.
    listeners_.push_back({nextListener_, std::make_shared<ContactListener>(std::move(listener))});
    return nextListener_++;
}

void FluidSolver::RemoveContactListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
                     listeners_.end());
}

FluidCollider* FluidSolver::ColliderOwner(FluidColliderId id) const {
    if (id < 0 || id >= static_cast<int>(owners_.size())) return nullptr;
    return owners_[id].get();
}

void FluidSolver::OnEnable() {
    // A nonzero id means the hook is already in place, so enabling twice does not tick the solver
    // twice per frame.
    if (hookId_ == 0)
        hookId_ = Engine::Get().AddHook(FrameStage::Physics, [self = Handle<FluidSolver>(this)](float dt) {
            if (FluidSolver* s = self.get()) s->Tick(dt);
        });
}

void FluidSolver::OnDisable() {
    if (hookId_ != 0) Engine::Get().RemoveHook(hookId_);
    hookId_ = 0;
}

void FluidSolver::OnDestroy() {
    for (const auto& h : emitters_)
        if (FluidEmitter* e = h.get()) {
            // An actor id of 0 marks an emitter without an actor; SyncEmitters passes over such
            // emitters.
            e->actor_ = 0;
            e->solver_.reset();
        }
    emitters_.clear();
}

void FluidSolver::Tick(float scaledDt) {
    if (scaledDt <= 0.0f) return;
    accumulator_ += scaledDt;
    const float step = simulation_.committedSettings().fixedStep;
    int steps = 0;
    // The 0.999 factor lets a step run when rounding leaves the accumulator a hair short. With a
    // step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over.
    while (accumulator_ >= step * 0.999f && steps < 4) {
        Step();
        accumulator_ -= step;
        ++steps;
    }
    // The early step can leave a tiny negative rest, which is zeroed. After four steps the backlog
    // is dropped, so a slow frame does not pile up work for the next: at 0.02 per step, a frame of
    // 0.2 simulates 0.08.
    if (accumulator_ < 0.0f || steps == 4) accumulator_ = 0.0f;
}

void FluidSolver::Step() {
    SyncColliders();
    SyncEmitters();
    simulation_.Step();
    // By id, not by position: a listener may unsubscribe itself or others while it runs.
    const int last = nextListener_;
    for (int id = 0; id < last;) {
        auto next = std::find_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id > id; });
        if (next == listeners_.end() || next->id >= last) break;
        id = next->id;
        const std::shared_ptr<ContactListener> call = next->fn;  // lives on if it unsubscribes itself
        (*call)(*this, simulation_.Contacts());
    }
}

void FluidSolver::SyncColliders() {
    const auto& all = FluidCollider::All();
    // Links whose collider went away, or lost its shape, leave the simulation.
    for (auto it = links_.begin(); it != links_.end();) {
        FluidCollider* owner = it->owner.get();
        const bool keep = owner && owner->isActiveAndEnabled() && owner->source() &&
                          std::find(all.begin(), all.end(), owner) != all.end();
        if (keep) {
            ++it;
            continue;
        }
        simulation_.RemoveCollider(it->id);
        // Clears the slot so that ColliderOwner answers null for this id.
        if (it->id >= 0 && it->id < static_cast<int>(owners_.size())) owners_[it->id].reset();
        it = links_.erase(it);
    }
    for (FluidCollider* fc : all) {
        Collider* source = fc->source();
        if (!source || !fc->isActiveAndEnabled()) continue;
        auto link = std::find_if(links_.begin(), links_.end(), [fc](const Link& l) { return l.owner.get() == fc; });
        // A mirrored transform has negative scale factors; the shape is built from their sizes
        // alone.
        const Vec3 scale = glm::abs(source->transform().lossyScale());
        const Pose pose = source->WorldShapePose();
        if (link == links_.end()) {
            Link l;
            l.owner = fc;
            l.id = simulation_.AddCollider(source->BuildShape(scale), pose, 0, fc->friction);
            l.shapeSource = source;
            l.shapeVersion = source->shapeVersion();
            l.scale = scale;
            l.friction = fc->friction;
            // The id is used as the index, so the table must reach it: id 5 with three slots grows
            // the table to six.
            if (static_cast<int>(owners_.size()) <= l.id) owners_.resize(l.id + 1);
            owners_[l.id] = fc;
            links_.push_back(l);
            continue;
        }
        // The shape is rebuilt only when something it was built from has changed, while the pose
        // below is sent every step.
        if (link->shapeSource != source || link->shapeVersion != source->shapeVersion() || link->scale != scale ||
            link->friction != fc->friction) {
            simulation_.SetColliderShape(link->id, source->BuildShape(scale), fc->friction);
            link->shapeSource = source;
            link->shapeVersion = source->shapeVersion();
            link->scale = scale;
            link->friction = fc->friction;
        }
        simulation_.SetColliderPose(link->id, pose);
    }
}

void FluidSolver::SyncEmitters() {
    // Dropping dead handles first is what allows the loop below to use each pointer without a null
    // check.
    emitters_.erase(std::remove_if(emitters_.begin(), emitters_.end(), [](const Handle<FluidEmitter>& h) { return !h; }),
                    emitters_.end());
    for (const auto& h : emitters_) {
        FluidEmitter* e = h.get();
        if (e->actor_ == 0) continue;
        // Starts from the actor's current settings so that fields other than speed and disk radius
        // keep their values.
        FluidEmitterSettings settings = simulation_.Actor(e->actor_)->emitter;
        settings.speed = e->speed;
        settings.diskRadius = e->diskRadius;
        simulation_.SetEmitterSettings(e->actor_, settings);
        simulation_.SetEmitterPose(e->actor_, Pose{e->transform().position(), e->transform().rotation()});
        simulation_.SetMaterial(e->actor_, e->material);
        if (static_cast<int>(simulation_.Actor(e->actor_)->particleIndices.size()) != e->particleCount)
            simulation_.SetParticleCount(e->actor_, e->particleCount);
    }
}

}  // namespace df
