/*
 * Steps a state machine once per tick and feeds the chosen state's clip to playback_. The setters
 * store parameters as floats in values_, slot for slot with the controller's list; the next
 * Advance tests them in TakeTransition, and Enter switches the state. Parameters belong in the
 * controller before SetController or OnEnable runs, since values_ gets its slots there.
 * restartPending_ defers the default state to the next Advance, so a Play call in between wins.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace df {

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    current_.clear();
    playback_.Stop();
    restartPending_ = true;
    ResetParameters();
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    for (const AnimatorParameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
}

// Returns the slot in values_, or -1. A missing name is logged for writes only; reads quietly fall
// back to false or 0.
int Animator::Parameter(const std::string& name, bool forWrite) const {
    const int i = controller_ ? controller_->ParameterIndex(name) : -1;
    if (i < 0 && forWrite)
        Log::Warning("Animator on ", gameObject()->name(), ": parameter '", name, "' does not exist");
    return i;
}

// The trigger stays set across ticks until a transition that tests it is taken or a reset clears
// it.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, true); i >= 0) values_[static_cast<std::size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, true); i >= 0) values_[static_cast<std::size_t>(i)] = 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, true); i >= 0) values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    const int i = Parameter(name, false);
    return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, true); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}

float Animator::GetFloat(const std::string& name) const {
    const int i = Parameter(name, false);
    return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    SetFloat(name, static_cast<float>(value));
}

int Animator::GetInteger(const std::string& name) const {
    // Rounds to the nearest, so a float parameter of 2.6 reads as 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Animator::Enter(const AnimatorState& state, float normalizedTime) {
    current_ = state.name;
    // Turns the normalised time into seconds: 0.25 in a 2 s clip starts at 0.5 s. A state without
    // a clip starts at 0.
    const float len = state.clip ? state.clip->length() : 0;
    playback_.Start(state.clip, normalizedTime * len, state.loop);
    // Keeps the next Advance from replacing this state with the default one.
    restartPending_ = false;
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    if (layer > 0) {
        Log::Warning("Animator on ", gameObject()->name(), ": only layer 0 exists, asked for ", layer);
        return;
    }
    const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
    if (!s) {
        Log::Warning("Animator on ", gameObject()->name(), ": no state named '", state, "'");
        return;
    }
    if (normalizedTime == kKeepTime) {
        // After a re-enable current_ still names the old state, but the pending restart would
        // replace it on the next tick. The state must then be entered again even though the name
        // matches.
        if (current_ == state && !restartPending_) return;
        normalizedTime = 0;
    }
    Enter(*s, normalizedTime);
}

void Animator::OnEnable() {
    AnimatedComponent::OnEnable();
    restartPending_ = true;
    ResetParameters();
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    // All conditions must hold. An empty list passes, which leaves an exit-time transition to its
    // time alone; a parameter the controller lacks blocks the transition.
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->ParameterIndex(c.parameter);
        if (i < 0) return false;
        const float v = values_[static_cast<std::size_t>(i)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions) {
        const int i = controller_->ParameterIndex(c.parameter);
        // Only parameters of type Trigger are cleared; bools and numbers keep their values after
        // the transition.
        if (i >= 0 &&
            controller_->parameters()[static_cast<std::size_t>(i)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(i)] = 0;
    }
}

bool Animator::TakeTransition() {
    // Any-state transitions first, then those of the current state, each in the order added.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimatorTransition& t : controller_->transitions()) {
            const bool anyState = t.from.empty();
            if (anyState != (pass == 0)) continue;
            if (!anyState && t.from != current_) continue;
            // Without this, an any-state transition on a bool that stays set would restart its own
            // state every tick.
            if (anyState && t.to == current_ && !t.canTransitionToSelf) continue;
            // With neither a condition nor an exit time, nothing would hold the transition back,
            // so it is never taken.
            if (t.conditions.empty() && !t.hasExitTime) continue;
            if (t.hasExitTime && playback_.normalizedTime() < t.exitTime) continue;
            if (!ConditionsHold(t)) continue;
            const AnimatorState* to = controller_->FindState(t.to);
            if (!to) continue;
            // Cleared only once the target state is found, so a transition that is skipped leaves
            // its triggers set for another.
            ConsumeTriggers(t);
            Enter(*to, t.offset);
            // Stopping at the first match means that going from A through B to C takes two ticks,
            // even when both transitions are ready.
            return true;
        }
    }
    return false;
}

void Animator::Advance(float dt) {
    if (!controller_) return;
    if (restartPending_) {
        const AnimatorState* s = controller_->FindState(controller_->defaultState);
        // The restart stays pending, and nothing advances, until the default state can be found or
        // Play enters a state.
        if (!s) return;
        Enter(*s, 0);
    }
    // Also runs on the restart tick, so a trigger set after enabling can leave the default state
    // at once.
    TakeTransition();
    // The state's speed is looked up after the transition, so a newly entered state already uses
    // its own. A tick of 0.02 s with speed 2 and state speed 3 advances 0.12 s.
    playback_.Advance(
        *gameObject(), dt * speed * [&] {
            const AnimatorState* s = controller_->FindState(current_);
            return s ? s->speed : 1.0f;
        }());
}

}  // namespace df
