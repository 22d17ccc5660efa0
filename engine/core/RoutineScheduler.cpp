/*
 * Keeps started coroutines in a list, resumes those whose wait is over and frees those that are
 * done. Start runs a routine up to its first wait at once; after that ResumeDue picks the due
 * ones, runs them and sweeps. Stopping only sets a flag, and the frame itself is destroyed in
 * Sweep or Clear, so a routine can stop itself or others while it runs.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace df {

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
    auto handle = routine.Release();
    // A routine without a coroutine yields an empty handle and uses up no id.
    if (!handle) return {};
    auto state = std::make_unique<RoutineState>();
    state->id = nextId_++;
    state->hasOwner = owner != nullptr;
    if (owner) state->owner = owner->id();
    state->root = handle;
    state->current = handle;
    // The promise keeps a raw pointer to the state. It stays good when states_ grows because each
    // state has its own heap allocation.
    handle.promise().state = state.get();
    RoutineState& s = *state;
    states_.push_back(std::move(state));
    Run(s);
    const std::uint64_t id = s.id;
    if (s.finished || s.stopped) {
        Sweep();
        return {id};
    }
    return {id};
}

void RoutineScheduler::Run(RoutineState& s) {
    s.wait = RoutineWait::None;
    s.running = true;
    s.current.resume();
    s.running = false;
}

bool RoutineScheduler::Due(const RoutineState& s, bool endOfFrame) const {
    if (s.finished || s.stopped || s.running) return false;
    if (s.hasOwner && !Object::Resolve(s.owner)) return false;
    const Engine& e = Engine::Get();
    // A wait begun in frame 10 can end at the end of frame 10, while the frame stage below holds
    // it until frame 11.
    if (endOfFrame) return s.wait == RoutineWait::EndOfFrame && s.waitFrame <= Time::frameCount();
    if (s.waitFrame >= Time::frameCount()) return false;  // never twice in the frame it waited in
    switch (s.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame:
            return true;
        case RoutineWait::Seconds:
            // The small tolerance keeps rounding in the clock from delaying the resume by a tick.
            return e.scaledTime() + 1e-7 >= s.until;
        case RoutineWait::Realtime:
            return e.unscaledTimeExact() + 1e-7 >= s.until;
        // An id no longer in the list counts as not running, so waiting on it ends.
        case RoutineWait::Other:
            return !IsRunning(s.other);
        case RoutineWait::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    // Routines started while resuming wait for the next stage.
    const std::size_t count = states_.size();
    std::vector<RoutineState*> due;
    for (std::size_t i = 0; i < count; ++i)
        if (Due(*states_[i], endOfFrame)) due.push_back(states_[i].get());
    ++resuming_;
    for (RoutineState* s : due) {
        // A routine resumed earlier in this pass may have stopped this one or destroyed its owner,
        // so both are checked again.
        if (s->stopped || (s->hasOwner && !Object::Resolve(s->owner))) continue;
        Run(*s);
    }
    --resuming_;
    Sweep();
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& s : states_)
        if (s->id == id) s->stopped = true;
    Sweep();
}

void RoutineScheduler::StopAll(const Component* owner) {
    if (!owner) return;
    for (auto& s : states_)
        if (s->hasOwner && s->owner == owner->id()) s->stopped = true;
    Sweep();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    for (const auto& s : states_)
        if (s->id == id) return !s->finished && !s->stopped && (!s->hasOwner || Object::Resolve(s->owner));
    return false;
}

void RoutineScheduler::Sweep() {
    if (resuming_ > 0) return;  // the resume loop holds pointers into states_; it sweeps when done
    auto dead = [](const std::unique_ptr<RoutineState>& s) {
        if (s->running) return false;  // a routine never frees its own frame while it runs
        return s->finished || s->stopped || (s->hasOwner && !Object::Resolve(s->owner));
    };
    std::vector<std::unique_ptr<RoutineState>> doomed;
    for (auto& s : states_)
        if (dead(s)) doomed.push_back(std::move(s));
    states_.erase(std::remove(states_.begin(), states_.end(), nullptr), states_.end());
    // Frames go last, when states_ is consistent again, because destroying one runs the
    // destructors of its locals, which may call back into the scheduler.
    for (auto& s : doomed) s->root.destroy();
}

void RoutineScheduler::Clear() {
    // Emptying the list first means such callbacks find no half-destroyed states.
    auto all = std::move(states_);
    states_.clear();
    for (auto& s : all) s->root.destroy();
}

}  // namespace df
