/*
 * Sends pointer clicks and scripted presses through Press, which runs one sound hook shared by all
 * buttons before the listeners.
 */
#include "engine/ui/Button.h"

namespace df {
namespace {
Button::ClickSoundHook& SoundHook() {
    // Built on first use, so it can be installed during static initialisation.
    static Button::ClickSoundHook hook;
    return hook;
}
}  // namespace

void Button::SetClickSoundHook(ClickSoundHook hook) {
    SoundHook() = std::move(hook);
}

void Button::Press() {
    if (!IsInteractable()) return;
    if (playClickSound && SoundHook()) SoundHook()(*this);
    onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

}  // namespace df
