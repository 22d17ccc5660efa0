/*
 * Runs a toast as one coroutine: fade in, hold, fade out, deactivate. ShowToast stops a running
 * routine before starting the next, and the background's current alpha is the state that carries
 * over between them.
 */
#include "game/ui/Toast.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace df {

void Toast::ShowToast(const std::string& text, float duration) {
    gameObject()->SetActive(true);
    if (show_) {
        StopCoroutine(show_);
    } else {
        // Saved only for a fresh toast, since ShowRoutine puts this colour back at its end and a
        // stopped routine never gets there.
        if (Text* t = toastText.get()) textColor_ = t->color;
        SetBgAlpha(0.0f);
    }
    show_ = StartCoroutine(this, ShowRoutine(text, duration));
}

// text is taken by value because the coroutine outlives the call that started it.
Routine Toast::ShowRoutine(std::string text, float duration) {
    if (Text* t = toastText.get()) t->text = text;
    co_await Fade(true, kFadeSeconds);
    float counter = 0;
    while (counter < duration) {
        co_await NextFrame{};
        counter += Time::deltaTime();
    }
    co_await Fade(false, kFadeSeconds);
    if (Text* t = toastText.get()) t->color = textColor_;
    gameObject()->SetActive(false);
}

Routine Toast::Fade(bool fadeIn, float duration) {
    const float from = fadeIn ? 0.0f : 1.0f;
    const float to = fadeIn ? 1.0f : 0.0f;
    // A replaced toast is already partly faded in: it goes on from there instead of blinking.
    float counter = duration * std::clamp((BgAlpha() - from) / (to - from), 0.0f, 1.0f);
    while (counter < duration) {
        counter += Time::deltaTime();
        SetBgAlpha(from + (to - from) * std::min(counter / duration, 1.0f));
        co_await NextFrame{};
    }
}

float Toast::BgAlpha() const {
    const Image* bg = toastBg.get();
    return bg ? bg->color.a : 0.0f;
}

void Toast::SetBgAlpha(float alpha) {
    if (Image* bg = toastBg.get()) bg->color = Color(bgColor.r, bgColor.g, bgColor.b, alpha);
}

}  // namespace df
