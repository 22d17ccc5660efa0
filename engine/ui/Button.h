#pragma once
// A button: on click (press and release over it, while interactable) it plays the click sound through
// the hook the audio layer installs, then calls its listeners.

#include <functional>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace df {

class Button : public Selectable {
  public:
    using ClickSoundHook = std::function<void(Button&)>;

    UIEvent<> onClick;
    // Off for buttons whose handler plays a sound of its own.
    bool playClickSound = true;

    static void SetClickSoundHook(ClickSoundHook hook);

    // What a click does, also for scripts that press a button without a pointer.
    void Press();
    void OnPointerClick(const PointerEventData&) override;
};

}  // namespace df
