/*
 * Decides when the game asks for an interstitial ad. InitShowAdPlan picks one of two plans; the
 * ShouldPlay methods then test a level, a counter or an idle timer against the ads configuration,
 * and the ByAd methods request the ad and store what follows it. A ShouldPlay method that works
 * with a counter or timer resets it when it answers true, so calling it uses up the turn.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/services/BinaryDate.h"
#include "game/services/Clock.h"
#include "game/services/SDKManager.h"

namespace df {
namespace {

// Null only before the game data is loaded; the plan rules then force nothing.
const AdsConfig* Config() {
    return G::dc.gd ? &G::dc.gd->adsConfig : nullptr;
}

// The stored first start, or nothing (logged) when it is absent or unreadable.
std::optional<std::int64_t> FirstLoginTicks() {
    auto& store = Store::Get();
    // Both login keys must exist, though only the first start is read.
    if (!store.HasKey(G::FIRST_LOGIN_TIME) || !store.HasKey(G::LOGIN_TIME)) return std::nullopt;
    const std::string text = store.GetString(G::FIRST_LOGIN_TIME, "");
    auto ticks = BinaryDate::TicksOf(text);
    if (!ticks)
        Log::Warning("ads: \"", G::FIRST_LOGIN_TIME, "\" holds \"", text, "\", which is no date; ignored");
    return ticks;
}

}  // namespace

// Moves to the second plan by days since the first start or by level, whichever comes first.
// Without a readable date only the level can cause the switch.
void GameManager::InitShowAdPlan() {
    const AdsConfig* config = Config();
    if (!config) {
        Log::Error("ads: no game data is loaded; the ad plan stays ",
                   adPlan == ShowAdPlan::FirstPlan ? "FirstPlan" : "SecondPlan");
        return;
    }
    if (auto first = FirstLoginTicks()) {
        const std::int64_t days = BinaryDate::WholeDaysBetween(*first, Clock::Now());
        adPlan = days >= config->switchAdsPlanDays ? ShowAdPlan::SecondPlan : ShowAdPlan::FirstPlan;
    }
    // This rule only moves forward: a low level never takes back a second plan chosen by days.
    if (adPlan == ShowAdPlan::FirstPlan &&
        Store::Get().GetInt(G::GAME_LEVEL, G::LEVEL_START_ID) >= config->switchAdsPlanLevel)
        adPlan = ShowAdPlan::SecondPlan;
}

bool GameManager::ShouldPlayNextLevelAd() {
    const AdsConfig* config = Config();
    // Tested before any counter, so counts are not used up while ads are off.
    if (!config || !SDKManager::IsMasterSwitchOn()) return false;
    auto& store = Store::Get();
    if (adPlan == ShowAdPlan::SecondPlan) {
        // With an interval of 3, a count of 2 gives no ad; a count of 3 gives one and starts again
        // from 0. A count never stored reads as 1.
        if (store.GetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, 1) < config->secondPlanIntervalLevel) return false;
        store.SetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, 0);
        return true;
    }
    // The level has already advanced: an entry L means "after finishing level L".
    const int level = store.GetInt(G::GAME_LEVEL, G::LEVEL_START_ID);
    // An entry of 5 matches when the stored level is 6.
    for (int adLevel : config->firstPlanAdLevel)
        if (level == adLevel + 1) return true;
    return false;
}

void GameManager::NextLevelByAd(const std::string& placement) {
    // The empty callback replaces any earlier one, so an old retry cannot run after this ad.
    if (SDKManager::PlayInterstitialAd(placement)) SDKManager::successCallback = [] {};
}

bool GameManager::ShouldPlayRetryLevelAd() {
    const AdsConfig* config = Config();
    if (!config || !SDKManager::IsMasterSwitchOn()) return false;
    auto& store = Store::Get();
    if (store.GetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, 1) < config->retryLevelCount) return false;
    store.SetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, 0);
    return true;
}

// The retry must happen either way: after the ad when one is shown, or at once when none is.
void GameManager::RetryLevelByAd(const std::string& placement, std::function<void()> retryLevel) {
    if (SDKManager::PlayInterstitialAd(placement)) {
        SDKManager::successCallback = std::move(retryLevel);
    } else if (retryLevel) {
        // No interstitial to show: it is skipped and the press retries as it would without one.
        retryLevel();
    }
}

// With clickbuttonCount at 10, the tenth counted tap asks for an ad. The count returns to 0 even
// if no ad can be shown.
void GameManager::ButtonOnClickCountAd() {
    if (adPlan != ShowAdPlan::SecondPlan) return;
    auto& store = Store::Get();
    store.SetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, store.GetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 0) + 1);
    if (ShouldPlayButtonAd()) ButtonOnClickByAd(SDKManager::PLACEMENT_BUTTON_CLICK, nullptr);
}

bool GameManager::ShouldPlayButtonAd() {
    const AdsConfig* config = Config();
    if (!config || !SDKManager::IsMasterSwitchOn()) return false;
    auto& store = Store::Get();
    if (store.GetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 0) < config->clickbuttonCount) return false;
    store.SetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 0);
    return true;
}

void GameManager::ButtonOnClickByAd(const std::string& placement, std::function<void()> callback) {
    if (SDKManager::PlayInterstitialAd(placement)) SDKManager::successCallback = std::move(callback);
}

void GameManager::NoOperateByAd(const std::string& placement, std::function<void()> callback) {
    if (SDKManager::PlayInterstitialAd(placement)) SDKManager::successCallback = std::move(callback);
}

// Input restarts the idle time; CountTimerPlayAd adds to it.
void GameManager::clearTimer() {
    if (adPlan != ShowAdPlan::SecondPlan) return;
    if (Input::touchCount() > 0 || Input::GetMouseButtonDown(0)) noOperateTimer = 0;
}

// Adds up idle time and asks for an ad at the configured limit, then waits through a whole new
// idle period.
void GameManager::CountTimerPlayAd() {
    if (adPlan != ShowAdPlan::SecondPlan) return;
    noOperateTimer += Time::deltaTime();
    if (ShouldPlayNoOperatelAd()) NoOperateByAd(SDKManager::PLACEMENT_NO_OPERATE, nullptr);
}

bool GameManager::ShouldPlayNoOperatelAd() {
    const AdsConfig* config = Config();
    if (!config || !SDKManager::IsMasterSwitchOn()) return false;
    if (noOperateTimer < static_cast<float>(config->noOperateOnline)) return false;
    noOperateTimer = 0;
    return true;
}

// Depends on the master switch alone, not on the plan or a counter.
void GameManager::UpgradePlayAds() {
    if (SDKManager::IsMasterSwitchOn()) SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_MONEY_UPGRADE);
}

}  // namespace df
