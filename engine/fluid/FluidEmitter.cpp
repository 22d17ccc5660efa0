/*
 * Ties an emitter component to one actor in a solver's simulation. Join creates the actor on first
 * use and enables it; disabling only switches it off, so its particles are kept for the next
 * enable. Changing the solver or destroying the component removes the actor, and an id of 0 means
 * there is none.
 */
#include "engine/fluid/FluidEmitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/fluid/FluidSolver.h"

namespace df {

void FluidEmitter::SetSolver(FluidSolver* solver) {
    if (solver_.get() == solver) return;
    if (FluidSolver* old = solver_.get(); old && actor_ != 0) old->simulation_.RemoveActor(actor_);
    actor_ = 0;
    solver_ = solver;
    // A disabled emitter only remembers the solver; OnEnable joins later.
    if (isActiveAndEnabled()) Join();
}

void FluidEmitter::Join() {
    FluidSolver* s = solver_.get();
    if (!s) return;
    if (actor_ == 0) {
        actor_ = s->simulation_.AddEmitter(particleCount, material);
        s->emitters_.emplace_back(this);
        // Start where the emitter is, so the first step does not emit from the origin.
        s->simulation_.SetEmitterPose(actor_, Pose{transform().position(), transform().rotation()});
    }
    s->simulation_.SetActorEnabled(actor_, true);
}

int FluidEmitter::actorIndex() const {
    FluidSolver* s = solver_.get();
    if (!s || actor_ == 0) return -1;
    const auto& actors = s->actors();
    // Looked up on each call because removing an earlier actor shifts the rest: with ids 3, 5, 8,
    // actor 8 is at 2, and at 1 once 3 is gone.
    for (int i = 0; i < static_cast<int>(actors.size()); ++i)
        if (actors[i].id == actor_) return i;
    return -1;
}

const std::vector<int>& FluidEmitter::particleIndices() const {
    // Gives the returned reference something lasting to point at when there is no actor.
    static const std::vector<int> none;
    FluidSolver* s = solver_.get();
    if (!s || actor_ == 0) return none;
    const FluidActor* a = s->simulation_.Actor(actor_);
    return a ? a->particleIndices : none;
}

int FluidEmitter::emittedCount() const {
    FluidSolver* s = solver_.get();
    const FluidActor* a = s && actor_ != 0 ? s->simulation_.Actor(actor_) : nullptr;
    return a ? a->emitted : 0;
}

void FluidEmitter::OnEnable() { Join(); }

void FluidEmitter::OnDisable() {
    if (FluidSolver* s = solver_.get(); s && actor_ != 0) s->simulation_.SetActorEnabled(actor_, false);
}

void FluidEmitter::OnDestroy() {
    if (FluidSolver* s = solver_.get(); s && actor_ != 0) s->simulation_.RemoveActor(actor_);
    actor_ = 0;
}

}  // namespace df
