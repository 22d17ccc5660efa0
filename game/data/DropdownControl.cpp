/*
 * Fills the language list, preselects the stored language and reacts to later choices. Both
 * methods share the stored code under G::LANG: Start reads it to pick the entry, and
 * OnLanguageChosen writes it before reloading the scene.
 */
#include "game/data/DropdownControl.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"

namespace df {

void DropdownControl::Start() {
    Dropdown* dropdown = dropdownItem.get();
    if (!dropdown) {
        Log::Error("DropdownControl on ", gameObject()->name(), " has no drop-down");
        return;
    }
    dropdown->ClearOptions();
    dropdown->AddOptions(
        std::vector<std::string>{L::_("LANGUAGE" + std::to_string(1)), L::_("LANGUAGE" + std::to_string(2))});
    const std::string stored = Store::Get().GetString(G::LANG, "en");
    // Set before the listener is added, so this initial selection can't reach OnLanguageChosen. A
    // stored value other than "cn" selects entry 0.
    dropdown->SetValue(stored == "cn" ? 1 : 0);
    // The listener captures a handle, not this, and does nothing once get() yields null.
    Handle<DropdownControl> self(this);
    dropdown->onValueChanged.AddListener([self](int v) {
        if (DropdownControl* c = self.get()) c->OnLanguageChosen(v);
    });
}

void DropdownControl::OnLanguageChosen(int value) {
    const std::string code = value == 1 ? "cn" : "en";
    if (code == Store::Get().GetString(G::LANG, code)) return;
    Store::Get().SetString(G::LANG, code);
    L::Reset();
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
    Resources::UnloadUnusedAssets();
}

}  // namespace df
