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

void Selectable::OnPointerDown(const PointerEventData&) {
    if (IsInteractable()) ++pressCount_;
}

void Selectable::OnPointerUp(const PointerEventData&) {
    if (pressCount_ > 0) --pressCount_;
}

}  // namespace df
