/*
 * Drives the button pulses as a chain of tween callbacks rather than a per-frame update. OnEnable
 * clears leftovers, shrinks the buttons to nothing and starts Entrance, which leads into
 * PlayButtonAni. That method advances index as each button finishes growing, and after the last
 * one NextTimeAnimation is scheduled to start over. The callbacks hold handles, so a destroyed
 * controller ends the chain. All tweens share one id, by which OnEnable can kill them together.
 */
#include "game/ui/ButtonAnimationController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"

namespace df {
namespace {
constexpr int kEntranceButtons = 3;
}  // namespace

void ButtonAnimationController::Awake() {
    // The comma expression registers the handler and yields true, so the static makes this happen
    // once for all controllers.
    static const bool registered =
        (Methods::Register("NextTimeAnimation", &ButtonAnimationController::NextTimeAnimation), true);
    (void)registered;
}

std::string ButtonAnimationController::TweenId() const {
    // Index and generation together tell controllers apart even when a slot is reused, so killing
    // by this id leaves other controllers' tweens alone.
    return "ButtonAnimationController" + std::to_string(id().index) + "_" + std::to_string(id().generation);
}

std::function<void()> ButtonAnimationController::Later(void (ButtonAnimationController::*f)()) {
    // Capturing a handle instead of this lets the callback find out that the controller is gone
    // and do nothing.
    Handle<ButtonAnimationController> self(this);
    return [self, f] {
        if (ButtonAnimationController* c = self.get()) (c->*f)();
    };
}

TweenHandle ButtonAnimationController::ScaleButton(int i, float to, float seconds) {
    GameObject* button = i >= 0 && i < count() ? subTransform[static_cast<std::size_t>(i)].get() : nullptr;
    TweenHandle tween = button ? DOScale(button->transform(), to, seconds)
                               : To([] { return 0.0f; }, [](const float&) {}, 1.0f, seconds, this);
    tween.SetId(TweenId());
    return tween;
}

void ButtonAnimationController::OnEnable() {
    isStop = false;
    index = 0;
    // What an earlier enabling left running must not go on beside the new entrance.
    KillTweens(TweenId());
    CancelInvoke(this, "NextTimeAnimation");
    // The buttons start invisible, so Entrance must bring each one up to scale 1.
    for (auto& button : subTransform)
        if (GameObject* go = button.get()) go->transform().SetLocalScale(Vec3(0.0f));
    Entrance();
}

void ButtonAnimationController::OnDisable() {
    // A running tween may still complete after this, but PlayButtonAni sees the flag and starts no
    // further pulse.
    isStop = true;
    CancelInvoke(this, "NextTimeAnimation");
}

void ButtonAnimationController::Entrance() {
    if (count() < kEntranceButtons) {
        Log::Warning("ButtonAnimationController on ", gameObject()->name(), ": ", count(),
                     " buttons, the entrance needs ", kEntranceButtons, "; the buttons only pulse");
        // OnEnable has just set the scales to 0, so without this the buttons would stay invisible
        // until their first pulse.
        for (auto& button : subTransform)
            if (GameObject* go = button.get()) go->transform().SetLocalScale(Vec3(1.0f));
        if (count() > 0) PlayButtonAni();
        return;
    }
    Handle<ButtonAnimationController> self(this);
    // Each button's shrink runs alongside the next one's growth. With steps of 0.1 s the entrance
    // takes four steps, about 0.4 s, before the first cycle begins.
    ScaleButton(0, kPulseScale, showDuration).OnComplete([self] {
        ButtonAnimationController* c = self.get();
        if (!c) return;
        c->ScaleButton(0, 1.0f, c->showDuration);
        c->ScaleButton(1, kPulseScale, c->showDuration).OnComplete([self] {
            ButtonAnimationController* c = self.get();
            if (!c) return;
            c->ScaleButton(1, 1.0f, c->showDuration);
            c->ScaleButton(2, kPulseScale, c->showDuration).OnComplete([self] {
                ButtonAnimationController* c = self.get();
                if (!c) return;
                c->ScaleButton(2, 1.0f, c->showDuration)
                    .OnComplete(c->Later(&ButtonAnimationController::PlayButtonAni));
            });
        });
    });
}

void ButtonAnimationController::PlayButtonAni() {
    // Ends the chain after a disable, and also covers an empty list or an index out of range.
    if (isStop || index < 0 || index >= count()) return;
    Handle<ButtonAnimationController> self(this);
    ScaleButton(index, kPulseScale, duration).OnComplete([self] {
        ButtonAnimationController* c = self.get();
        // Checked again because the controller or its list may have changed while the tween ran.
        if (!c || c->index >= c->count()) return;
        c->ScaleButton(c->index, 1.0f, c->duration);
        ++c->index;
        // The wait counts from the end of the last growth, while that button still shrinks. Three
        // buttons at 0.3 s plus a 3 s interval start a new cycle about every 3.9 s.
        if (c->index < c->count())
            c->PlayButtonAni();
        else
            Invoke(c, "NextTimeAnimation", c->interval,
                   c->Later(&ButtonAnimationController::NextTimeAnimation));
    });
}

void ButtonAnimationController::NextTimeAnimation() {
    index = 0;
    PlayButtonAni();
}

}  // namespace df
