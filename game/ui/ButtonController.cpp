#include "game/ui/ButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Methods.h"
#include "engine/render/Animator.h"

namespace df {

void ButtonController::Awake() {
    static const bool registered = (Methods::Register("Test", &ButtonController::Test), true);
    (void)registered;
}

void ButtonController::Start() {
    originPos = transform().localPosition();
}

void ButtonController::Test() {
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    gameObject()->SetActive(false);
    transform().SetLocalPosition(originPos);
}

}  // namespace df
