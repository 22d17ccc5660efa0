/*
 * Places a chosen pot on the machine and switches its animator, which SetDongdouAni looks up
 * itself if Start has not done so yet.
 */
#include "game/foods/McFlurryShakeMachineController.h"

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"

namespace df {

void McFlurryShakeMachineController::Start() {
    if (!ani) ani = gameObject()->GetComponent<Animator>();
}

void McFlurryShakeMachineController::InstantiateMcPot(int num) {
    if (num < 0 || num >= static_cast<int>(mcPot.size())) return;
    // Without a potParent the pot hangs directly under the machine.
    Instantiate(mcPot[num], potParent.get() ? potParent.get() : &transform());
}

void McFlurryShakeMachineController::SetDongdouAni(bool enable) {
    if (!ani) ani = gameObject()->GetComponent<Animator>();
    if (Animator* a = ani.get()) {
        a->SetEnabled(enable);
        a->SetBool("isDouDong", true);
    }
}

}  // namespace df
