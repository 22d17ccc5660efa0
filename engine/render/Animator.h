#pragma once
// Runs an AnimatorController on this object: enabling it (re)starts the default state with the
// parameters at their defaults; each tick it takes at most one transition, advances the state's clip
// by scaled time × speed, poses the children by path and sends the clip's events through SendMessage.

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/AnimatedComponent.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ClipPlayback.h"

namespace df {

class Animator : public AnimatedComponent {
public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    float speed = 1.0f;

    void SetController(std::shared_ptr<AnimatorController> controller);
    const std::shared_ptr<AnimatorController>& runtimeAnimatorController() const { return controller_; }

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;

    // Jumps to a state at a normalised time (0 start, 1 end). Without a time a state that is already
    // playing goes on and another one starts from its beginning. Only layer 0 exists (-1 means it too).
    void Play(const std::string& state, int layer = -1, float normalizedTime = kKeepTime);

    const std::string& currentState() const { return current_; }
    bool IsInState(const std::string& state) const { return current_ == state; }
    float normalizedTime() const { return playback_.normalizedTime(); }

    void OnEnable() override;
    void Advance(float dt) override;

private:
    int Parameter(const std::string& name, bool forWrite) const;
    void ResetParameters();
    void Enter(const AnimatorState& state, float normalizedTime);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void ConsumeTriggers(const AnimatorTransition& t);
    bool TakeTransition();

    std::shared_ptr<AnimatorController> controller_;
    std::vector<float> values_;
    std::string current_;
    ClipPlayback playback_;
    bool restartPending_ = true;
};

}  // namespace df
