/*
 * Puts the chosen pot's two halves under the mould's lid and bottom, and settles the mould when a
 * taiyaki bake ends.
 */
#include "game/level/MouldController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"

namespace df {

void MouldController::InstancePot(int n) {
    const auto valid = [n](const std::vector<std::string>& paths) {
        return n >= 0 && n < static_cast<int>(paths.size());
    };
    // Both lists must hold n, so the halves never come from different variants: with three lids
    // and two bottoms, n = 2 falls back to pot 0 for both.
    if (!valid(potLid) || !valid(potBottom)) {
        // An unknown pot number (an old save, a removed pot) keeps the default pot instead of a bare set.
        Log::Warning("no popsicle pot ", n, "; the default pot is used");
        if (n == 0 || potLid.empty() || potBottom.empty()) return;
        n = 0;
    }
    if (lid) {
        if (GameObject* made = Instantiate(potLid[n], &lid->transform())) {
            // A template with children is taken as a wrapper, so its first child becomes the
            // model; a childless one is the model itself.
            libModel =
                made->transform().childCount() > 0 ? made->transform().GetChild(0)->gameObject() : made;
        }
    }
    if (bottom) Instantiate(potBottom[n], &bottom->transform());
}

void MouldController::SnapperBakeFinish() {
    if (shakeObject) {
        DOLocalMove(shakeObject->transform(), Vec3(0), 0.5f);
        DOLocalRotate(shakeObject->transform(), Vec3(0), 0.5f);
    }
    if (SnapperFinishFx) SnapperFinishFx->SetActive(true);
}

}  // namespace df
