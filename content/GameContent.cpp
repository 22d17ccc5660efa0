/*
 * Runs the registration steps of the game's content in one pass. The scene steps are handed the
 * engine, while the sound, template and texture steps take no argument and so do not depend on
 * which engine is passed.
 */
#include "content/GameContent.h"

#include "content/level/LevelScene.h"
#include "content/luck/LuckScene.h"
#include "content/shop/ShopScene.h"
#include "content/sounds/GameSounds.h"
#include "content/textures/FoodTextures.h"
#include "content/ui/SettingPanelTemplate.h"
#include "content/ui/ToastTemplate.h"
#include "content/world/GuestTemplates.h"
#include "content/world/UpgradeTemplates.h"
#include "engine/core/Engine.h"
#include "game/services/StartScene.h"

namespace df {

void RegisterGameContent(Engine& engine) {
    RegisterStartScene(engine);
    RegisterIndexScene(engine);
    RegisterLuckScene(engine);
    RegisterShopScene(engine);
    GameSounds::RegisterAll();
    RegisterToastTemplate();
    RegisterSettingPanelTemplate();
    RegisterFoodTextures();
    GuestTemplates::RegisterAll();
    RegisterPopsicleTemplates();
    RegisterSeasoningTemplates();
    RegisterDipTemplates();
    RegisterMcFlurryTemplates();
    RegisterSnapperBakeTemplates();
    // Registers builders, not built objects: the stream under a fixed path, the rest as lookups
    // that match a data record by name.
    RegisterConeTemplates();
    RegisterPanelTemplates();
    RegisterLuckTemplates();
    RegisterShopTemplates();
    RegisterUpgradeTemplates();
}

}  // namespace df
