/*
 * Moves two door images with one shared coroutine. Open and Close show the object and start one
 * slide per door; a slide sets the position frame by frame, then hides the object, and on Close
 * the right door's slide runs the stored callback first.
 */
#include "game/world/Doors.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace df {

void Doors::Awake() {
    // Animation events and scene bindings call these by name.
    static const bool registered = [] {
        Methods::Register("Open", &Doors::Open);
        // The cast picks the overload without arguments, as the name alone is ambiguous.
        Methods::Register("Close", static_cast<void (Doors::*)()>(&Doors::Close));
        return true;
    }();
    (void)registered;
}

void Doors::Open() {
    gameObject()->SetActive(true);
    StartCoroutine(this, Slide(leftDoor, 0.0f, -kOpenX, false));
    StartCoroutine(this, Slide(rightDoor, 0.0f, kOpenX, false));
}

void Doors::Close(std::function<void()> onClosed) {
    callback = std::move(onClosed);
    gameObject()->SetActive(true);
    StartCoroutine(this, Slide(leftDoor, -kOpenX, 0.0f, false));
    StartCoroutine(this, Slide(rightDoor, kOpenX, 0.0f, true));
}

Routine Doors::Slide(Image* door, float from, float to, bool runCallback) {
    RectTransform* rect = door ? RectOf(*door->gameObject()) : nullptr;
    float t = 0.0f;
    while (rect) {
        const float k = std::clamp(t / kSlideDuration, 0.0f, 1.0f);
        rect->SetAnchoredPosition({from + (to - from) * k, 0.0f});
        if (k >= 1.0f) break;
        // The step after this wait grows with t, so t reaches 1 in about 0.69 s (ln 2), not a full
        // second.
        co_await NextFrame{};
        // Speeds up as it goes.
        t += Engine::Get().deltaTime() * (1.0f + t / kSlideDuration);
    }
    if (runCallback && callback) callback();
    gameObject()->SetActive(false);
}

}  // namespace df
