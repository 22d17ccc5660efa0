#include "game/data/LanguageSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"

namespace df {
namespace {
const bool kRegistered = (Methods::Register("SetLanguage", &LanguageSetting::SetLanguage), true);
}  // namespace

void LanguageSetting::SetLanguage() {
    Store::Get().SetString(G::LANG, languageCode);
    L::Reset();
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
    Resources::UnloadUnusedAssets();
}

}  // namespace df
