#pragma once
// The game's entry points to the outside services: start-up of analytics and ads, the show requests
// with their pause of the game, and the follow-up of the ad on screen.

#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Analytics.h"
#include "engine/platform/PlatformSettings.h"

namespace df {

class SDKManager {
  public:
    // Placement names: sent with each show request and written into its analytics event.
    static inline const std::string PLACEMENT_NORMAL_LEVEL = "plmt_normal_level";
    static inline const std::string PLACEMENT_RETRY = "plmt_retry";
    static inline const std::string PLACEMENT_BUTTON_CLICK = "plmt_button_click";
    static inline const std::string PLACEMENT_NO_OPERATE = "plmt_no_operate";
    static inline const std::string PLACEMENT_MONEY_UPGRADE = "plmt_money_upgrade";
    static inline const std::string PLACEMENT_BEACH_RETURN = "plmt_beach_return";
    static inline const std::string PLACEMENT_SHOP_RETURN = "plmt_shop_return";
    static inline const std::string PLACEMENT_UNLOCK_ITEM = "plmt_unlock_item";
    static inline const std::string PLACEMENT_VIP = "plmt_VIP";
    static inline const std::string PLACEMENT_LUCK_SMALL = "plmt_Luck_Small";
    static inline const std::string PLACEMENT_LUCK_BIG = "plmt_Luck_Big";

    // The follow-up of the ad now on screen. A caller whose show request returned true may set it;
    // every request that shows an ad clears it first, so it belongs to that one ad only. It is taken
    // out when the ad closes or fails, so it runs at most once (a rewarded video only when watched).
    static inline std::function<void()> successCallback;
    static inline bool initialized = false;

    static void InitAds();
    static void LoadAds();
    static bool IsMasterSwitchOn();
    // False, with the no-ads toast, when nothing is ready or another ad is on screen; else the game
    // pauses and the ad shows.
    static bool PlayInterstitialAd(const std::string& placement);
    static bool PlayRewardedAd(const std::string& placement);
    static void ShowBannerAds();
    static void LoadRewardAd(const std::string& id);
    static void LoadInterstitialAd();

    // The free scene upgrade's placement id, passed to PlayRewardedAd in place of a name.
    static std::string UpgradeRewardedPlacement();

    // A design event: names and values alternate in parameterNameAndValue. The parameter map is not
    // sent to the analytics service; it is kept in designEvents() with the map written as a JSON
    // object (keys in first-given order, a repeated name keeps its last value, all values as text),
    // and handed to the analytics layer in its place among the plain events (for --dump-events).
    static void LogDesignEvent(const std::string& eventName,
                               const std::vector<std::string>& parameterNameAndValue);
    static const std::vector<AnalyticsEvent>& designEvents();

    // The ids and keys of the services, read once from the settings file.
    static const PlatformSettings& Settings();

    // The pause of the game around an ad: sound paused and time scale 0, then both back.
    static void PauseGame(bool paused);
    // Sound while an ad is on screen (true: pause and mute; false: resume).
    static void PauseGameSound(bool paused);
    // The toast of a show request that found no ad.
    static void ShowNoAdsToast();

    // Runs and forgets the follow-up, if any.
    static void RunSuccessCallback();
    static void DropSuccessCallback() { successCallback = nullptr; }

    // Forgets everything of a run (a fresh ad network, new settings): for tests.
    static void ResetForTests();

  private:
    static bool Play(const std::string& placement, bool rewarded);
    static std::vector<AnalyticsEvent>& DesignEventLog();
};

}  // namespace df
