/*
 * Loads a taste's picture by name and puts it on the icon, choosing the folder by the taste family
 * the GameManager is pouring, or the common folder when there is no GameManager.
 */
#include "game/level/TasteInstructionController.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "game/level/GameManager.h"

namespace df {

void TasteInstructionController::SetIcon(const std::string& name) {
    std::string folder = "SpritePrefab/Taste/";
    if (GameManager* gm = GameManager::instance) {
        if (gm->curWaterType == WaterType::SnapperTasteOut) folder = "SpritePrefab/SnapperTasteOut/";
        if (gm->curWaterType == WaterType::SnapperTasteIn) folder = "SpritePrefab/SnapperTasteIn/";
    }
    auto sprite = Resources::Load<Sprite>(folder + name);
    if (!sprite) Log::Warning("no taste picture ", folder, name);
    // A missing picture leaves the previous sprite.
    if (tasteIcon && sprite) tasteIcon->sprite = sprite;
}

}  // namespace df
