#pragma once
// The state machine an Animator runs: parameters (float, int, bool, trigger), states with a clip
// each, and transitions fired by conditions on the parameters and, optionally, by exit time.
// One layer; transitions switch at once (no cross-fade).

#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimationClip.h"

namespace df {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0;  // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<AnimationClip> clip;
    bool loop = false;
    float speed = 1.0f;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;             // normalised time of the source state
    float offset = 0;                  // normalised start time in the destination
    bool canTransitionToSelf = false;  // any-state transitions only
};

class AnimatorController {
public:
    std::string name;
    std::string defaultState;  // the first state added unless set

    AnimatorState& AddState(const std::string& name, std::shared_ptr<AnimationClip> clip, bool loop = false);
    void AddParameter(const std::string& name, AnimatorParameterType type, float defaultValue = 0);
    AnimatorTransition& AddTransition(const std::string& from, const std::string& to,
                                      std::vector<AnimatorCondition> conditions = {});
    // A transition from any state, fired by a trigger.
    AnimatorTransition& AddAnyStateTransition(const std::string& to,
                                              std::vector<AnimatorCondition> conditions);

    const AnimatorState* FindState(const std::string& name) const;
    int ParameterIndex(const std::string& name) const;  // -1 when absent
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }

private:
    std::vector<AnimatorState> states_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
};

}  // namespace df
