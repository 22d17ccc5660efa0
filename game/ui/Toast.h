#pragma once
// The toast on a screen's "Canvas/Toast": a short text over a background that fades in, stays and fades
// out. Only the background fades; the text shows at once.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

class Toast : public Component {
  public:
    static constexpr float kFadeSeconds = 0.2f;

    Handle<Image> toastBg;
    Handle<Text> toastText;
    // The background's colour; its alpha is animated.
    Color bgColor{0.0f, 0.0f, 0.0f, 0.0f};

    // Activates the toast and shows text for duration seconds between the fades. A toast asked for
    // while one is showing replaces its text at once and stays up for the new duration.
    void ShowToast(const std::string& text, float duration);
    bool showing() const { return static_cast<bool>(show_); }

  private:
    Routine ShowRoutine(std::string text, float duration);
    // Fades the background from its current alpha towards 1 (fadeIn) or 0, at full speed.
    Routine Fade(bool fadeIn, float duration);
    void SetBgAlpha(float alpha);
    float BgAlpha() const;

    RoutineHandle show_;
    Color textColor_ = Color::White();
};

}  // namespace df
