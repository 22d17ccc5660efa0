/*
 * Records the carrier's local position in Awake; OnInit activates the object and puts it back
 * there.
 */
#include "game/level/EmitterParentController.h"

#include "engine/core/GameObject.h"

namespace df {

void EmitterParentController::Awake() {
    origPos = transform().localPosition();
}

void EmitterParentController::OnInit() {
    gameObject()->SetActive(true);
    transform().SetLocalPosition(origPos);
}

}  // namespace df
