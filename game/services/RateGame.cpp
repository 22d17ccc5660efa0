/*
 * Decides whether the rating prompt interrupts the move to the next level, and closes it on either
 * button. IsDisplayPanel activates the outer object at once and schedules OnRateGame, which pops
 * in the inner panel. Both buttons end in Answer, which hides the prompt and clears isShow, so it
 * stays away until Start sets the flag again.
 */
#include "game/services/RateGame.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/services/SDKManager.h"

namespace df {

bool RateGame::IsDisplayPanel() {
    if (!G::dc.gd || !isShow) return false;
    const RateGameConfig& config = G::dc.gd->rateGame;
    if (config.masterSwitch == 0) return false;
    // A store without a saved level counts as LEVEL_START_ID, so the list is matched against the
    // first level then.
    const int level = Store::Get().GetInt(G::GAME_LEVEL, G::LEVEL_START_ID);
    if (std::find(config.displayLevels.begin(), config.displayLevels.end(), level) ==
        config.displayLevels.end())
        return false;
    // The inner panel is hidden before its parent appears, otherwise it would be visible during
    // the delay before its animation.
    if (rateGame) rateGame->SetActive(false);
    gameObject()->SetActive(true);
    // A second press while the prompt is on its way does not pop it in twice.
    CancelInvoke(this, "OnRateGame");
    Invoke(this, "OnRateGame", kShowDelay, [this] { OnRateGame(); });
    return true;
}

void RateGame::OnRateGame() {
    if (!rateGame) {
        Log::Error("RateGame: the prompt has no inner panel to show");
        return;
    }
    rateGame->SetActive(true);
    G::PanelShowAni(rateGame->transform(), true);
}

void RateGame::CancelBtnOnClick() {
    Answer();
}

void RateGame::GoRateGameBtnOnClick() {
    const PlatformSettings& settings = SDKManager::Settings();
    if (settings.store.packageId.empty())
        Log::Error("RateGame: no store package id is set; the store page cannot be opened");
    else
        UrlOpener::Get().OpenUrl(settings.StoreLink());
    Answer();
}

void RateGame::Answer() {
    // An answer given before the delay is over must also stop the pending pop-in.
    CancelInvoke(this, "OnRateGame");
    gameObject()->SetActive(false);
    isShow = false;
}

}  // namespace df
