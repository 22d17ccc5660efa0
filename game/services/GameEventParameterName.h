/*
 * Gives each parameter of a design event a constant to use as its key.
 */
#pragma once
// Parameter names of the design events.

#include <string>

namespace df {

// These are string objects built at start-up, so the initializer of another static object that may
// run earlier must not read them.
class GameEventParameterName {
  public:
    static inline const std::string CurrentLevel = "um_g_current_level";
    static inline const std::string ModelName = "um_g_model_name";
    static inline const std::string EventStatus = "um_g_event_status";
    // This text has a capital T, unlike the rest, so use the constant and do not retype it.
    static inline const std::string AreaTag = "um_g_area_Tag";
    static inline const std::string TasteName = "um_g_taste_name";
    static inline const std::string SeasoningCount = "um_g_seasoning_count";
    static inline const std::string SnapperBakeTime = "um_g_snapper_bake_time";
    static inline const std::string SauceStar = "um_g_sauce_star";
    static inline const std::string ResultStar = "um_g_result_star";
    static inline const std::string UpgradeTimes = "um_g_upgrade_times";
    static inline const std::string CurrentCoins = "um_g_current_coins";
    static inline const std::string UpgradeCost = "um_g_upgrade_cost";
    static inline const std::string UpgradeShowAds = "um_g_upgrade_show_ads";
};

}  // namespace df
