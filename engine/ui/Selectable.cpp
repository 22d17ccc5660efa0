/*
 * Tracks presses on a widget and derives its tint from them and from whether it can be used.
 * Presses are counted, so with two pointers down it stays pressed until both are released.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace df {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(*gameObject());
}

Graphic* Selectable::targetGraphic() const {
    return GetComponent<Graphic>();
}

Color Selectable::tint() const {
    constexpr float kShade = 200.0f / 255.0f;
    if (!IsInteractable()) return {kShade, kShade, kShade, 0.5f};
    if (isPressed()) return {kShade, kShade, kShade, 1.0f};
    return Color::White();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // OnDisable resets the count, and a press made while not interactable was never counted, so a
    // release may arrive with nothing to undo.
    if (pressCount_ > 0) --pressCount_;
}

}  // namespace df
