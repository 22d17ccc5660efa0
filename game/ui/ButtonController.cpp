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
    originScale = transform().localScale();
}

void ButtonController::Test() {
    if (Animator* animator = GetComponent<Animator>()) animator->SetEnabled(false);
    gameObject()->SetActive(false);
    transform().SetLocalPosition(originPos);
    // A leave animation that shrank the button must not leave it shrunk for its next showing.
    transform().SetLocalScale(originScale);
}

}  // namespace df
