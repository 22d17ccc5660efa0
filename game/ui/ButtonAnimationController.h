#pragma once
// Makes a group of buttons pulse one after the other, again and again, to draw the eye. Each enabling
// starts with an entrance of the first three buttons; disabling stops the cycles at the next pulse.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace df {

class ButtonAnimationController : public Component {
  public:
    static constexpr float kPulseScale = 1.2f;

    // The buttons whose transforms pulse, in order; the entrance needs three.
    std::vector<Handle<GameObject>> subTransform;
    bool isStop = false;
    int index = 0;              // the button pulsing now
    float duration = 0.3f;      // one grow or one shrink of a pulse
    float interval = 3.0f;      // pause between two cycles
    float showDuration = 0.1f;  // one step of the entrance

    // Pulses button index; when it shrinks the next one grows, and after the last the next cycle waits.
    void PlayButtonAni();
    // Starts a cycle from the first button.
    void NextTimeAnimation();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Entrance();
    // Scales button i; a button that is gone keeps the beat with an empty tween.
    TweenHandle ScaleButton(int i, float to, float seconds);
    // Runs f on this controller later, if it still exists then.
    std::function<void()> Later(void (ButtonAnimationController::*f)());
    std::string TweenId() const;
    int count() const { return static_cast<int>(subTransform.size()); }
};

}  // namespace df
