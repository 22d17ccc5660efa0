/*
 * Passes the pour's state on to two images; the gauge value is kept only in the fill image, so
 * GetFillValue reads back what that image currently holds.
 */
#include "game/ui/TasteTipsGroupController.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"

namespace df {

void TasteTipsGroupController::SetIcon(const std::string& tastePath) {
    if (auto sprite = Resources::Load<Sprite>(tastePath)) {
        tasteIcon->sprite = sprite;
    } else {
        Log::Warning("TasteTipsGroupController: no sprite ", tastePath);
    }
}

void TasteTipsGroupController::SetFillValue(float value) {
    fillProgress->SetFillAmount(value);
}

float TasteTipsGroupController::GetFillValue() const {
    return fillProgress->fillAmount();
}

}  // namespace df
