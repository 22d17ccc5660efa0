/*
 * Runs once the start scene's object starts. The scene change is requested last, after the login
 * times, the ad start-up and the default language are in place.
 */
#include "game/services/Prepare.h"

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/services/BinaryDate.h"
#include "game/services/Clock.h"
#include "game/services/SDKManager.h"

namespace df {

void Prepare::Start() {
    RecordLoginTimes();
    SDKManager::InitAds();
    L::StoreDefaultLanguage();
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
}

void Prepare::RecordLoginTimes() {
    auto& store = Store::Get();
    // Read once, so a first run stores the same moment under both keys.
    const std::string now = BinaryDate::ToText(Clock::Now());
    if (!store.HasKey(G::FIRST_LOGIN_TIME)) store.SetString(G::FIRST_LOGIN_TIME, now);
    store.SetString(G::LOGIN_TIME, now);
}

}  // namespace df
