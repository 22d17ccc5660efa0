/*
 * Empties a score bar's fill at both Awake and Start, skipping an unset image.
 */
#include "game/ui/ProgressController.h"

namespace df {

void ProgressController::Awake() {
    if (fillImage) fillImage->SetFillAmount(0.0f);
}

}  // namespace df

namespace df {

void ProgressController::Start() {
    if (fillImage) fillImage->SetFillAmount(0.0f);
}

}  // namespace df
