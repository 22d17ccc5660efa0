// The finished popsicle: its object from the chosen mould's template, painted with the poured colours.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/foods/ProceduralTexture.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/PopsicleSetting.h"
#include "game/world/GameScene.h"

namespace df {

void GameManager::CreateTexture() {
    auto& store = Store::Get();
    const std::string name = store.GetString(G::GAME_MODEL_NAME, "");
    if (name.empty()) Log::Error("模具名字为空!");
    GameScene* scene = GameScene::instance;
    Transform* anchor = scene ? scene->popsiclePos : nullptr;
    GameObject* go = Instantiate("PopsiclePrefab/" + name, anchor, true);
    if (!go) return;  // Instantiate has said which template is missing
    PopsicleSetting* setting = go->GetComponent<PopsicleSetting>();
    if (!setting) {
        Log::Error("the popsicle template ", name, " has no PopsicleSetting");
        Destroy(go);
        return;
    }
    setting->LoadingNormalTexture();
    const bool upsideDown = modelController && modelController->needUpsideDown;
    const int regionType = store.GetInt(G::FOOD_PROCEPURAL_INDEX, 0);
    if (auto texture = ProceduralTexture::CreatePopsicleTexture(name, regionType, pickedColors, upsideDown)) {
        if (Material* material = setting->BodyMaterial()) material->SetMainTexture(texture);
    }
    setting->SetMaterialValue();
    popsicle = setting;
    go->SetActive(false);  // shown when the mould opens
}

}  // namespace df
