/*
 * Keeps states, parameters and transitions in the order added and finds the first two by name.
 * Transitions hold state names, which an Animator resolves through FindState when it takes them,
 * so they can be added before their states. Parameter values and the current state live in the
 * Animator, not here.
 */
#include "engine/render/AnimatorController.h"

namespace df {

AnimatorState& AnimatorController::AddState(const std::string& stateName, std::shared_ptr<AnimationClip> clip,
                                            bool loop) {
    for (AnimatorState& s : states_) {
        if (s.name == stateName) {
            // Only the clip and loop flag change; a speed set earlier stays, and transitions
            // naming this state still apply.
            s.clip = std::move(clip);
            s.loop = loop;
            return s;
        }
    }
    if (defaultState.empty()) defaultState = stateName;
    states_.push_back({stateName, std::move(clip), loop, 1.0f});
    // The reference lets the caller set the speed, but adding another state may move the vector's
    // elements and invalidate it.
    return states_.back();
}

void AnimatorController::AddParameter(const std::string& paramName, AnimatorParameterType type,
                                      float defaultValue) {
    for (AnimatorParameter& p : parameters_) {
        if (p.name == paramName) {
            // Updating in place keeps the parameter's index, which an Animator uses as the slot of
            // its value.
            p.type = type;
            p.defaultValue = defaultValue;
            return;
        }
    }
    parameters_.push_back({paramName, type, defaultValue});
}

AnimatorTransition& AnimatorController::AddTransition(const std::string& from, const std::string& to,
                                                      std::vector<AnimatorCondition> conditions) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    // Repeated pairs are all kept. Of two ready transitions from the same state, the one added
    // first wins.
    transitions_.push_back(std::move(t));
    return transitions_.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(const std::string& to,
                                                              std::vector<AnimatorCondition> conditions) {
    return AddTransition({}, to, std::move(conditions));
}

const AnimatorState* AnimatorController::FindState(const std::string& stateName) const {
    for (const AnimatorState& s : states_)
        if (s.name == stateName) return &s;
    return nullptr;
}

int AnimatorController::ParameterIndex(const std::string& paramName) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == paramName) return static_cast<int>(i);
    return -1;
}

}  // namespace df
