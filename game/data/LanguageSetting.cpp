/*
 * Applies the languageCode of a settings entry: stores it, drops the loaded table, then refreshes
 * the screen through reapply or by reloading the index scene.
 */
#include "game/data/LanguageSetting.h"

#include "engine/core/Engine.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"

namespace df {
void LanguageSetting::Awake() {
    // The static makes registration happen once, however many instances awake.
    static const bool registered = (Methods::Register("SetLanguage", &LanguageSetting::SetLanguage), true);
    (void)registered;
}

void LanguageSetting::SetLanguage() {
    if (Store::Get().GetString(G::LANG, "") == languageCode) return;
    Store::Get().SetString(G::LANG, languageCode);
    // Must follow the store write, since the next lookup reads the code again.
    L::Reset();
    if (reapply) {
        reapply();
        return;
    }
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
    Resources::UnloadUnusedAssets();
}

}  // namespace df
