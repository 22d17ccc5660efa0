/*
 * Shows stirring progress as a fill amount and as sprites swapped on the cup pictures, with
 * McFlurryRules deciding which picture changes at which fraction.
 */
#include "game/ui/ChurnSliderController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/foods/McFlurryRules.h"

namespace df {

void ChurnSliderController::Start() {
    gameObject()->SetActive(false);
    for (const Handle<Image>& image : drinkImages) {
        if (image && !drinkIcons.empty()) image->sprite = drinkIcons[0];
    }
    if (timeTiao) timeTiao->SetFillAmount(0);
}

void ChurnSliderController::SetTimeValue(float t) {
    if (timeTiao) timeTiao->SetFillAmount(t);
    for (int i = 0; i < static_cast<int>(drinkImages.size()); ++i) {
        // An index of 0 or one beyond drinkIcons writes nothing, so the picture keeps the sprite
        // it already has.
        const int sprite = McFlurryRules::ChurnImageSprite(i, t);
        if (sprite > 0 && sprite < static_cast<int>(drinkIcons.size()) && drinkImages[i])
            drinkImages[i]->sprite = drinkIcons[sprite];
    }
}

}  // namespace df
