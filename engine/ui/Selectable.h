#pragma once
// A widget the player can press: interactable unless switched off here or by a canvas group above.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerHandlers.h"

namespace df {

class Graphic;

class Selectable : public Component, public IPointerHandler {
  public:
    bool interactable = true;

    // Its own switch and every canvas group above agree, and it is active and enabled.
    bool IsInteractable() const;
    bool isPressed() const { return pressCount_ > 0; }
    // The graphic that shows its state (the one on its object by default).
    Graphic* targetGraphic() const;
    // The colour its graphic is multiplied by for its state: pressed darker, not interactable faded.
    Color tint() const;

    void OnPointerDown(const PointerEventData&) override;
    void OnPointerUp(const PointerEventData&) override;
    void OnDisable() override { pressCount_ = 0; }

  private:
    int pressCount_ = 0;
};

}  // namespace df
