/*
 * Gives each design event a constant, so that callers share one spelling.
 */
#pragma once
// Names of the design events: built with named parameters by SDKManager::LogDesignEvent.

#include <string>

namespace df {

// The members are named as in GameEvent but hold other texts, so the class chosen matters:
// GameStart is "um_g_game_start" here and "um_game_start" there.
class GameEventName {
  public:
    static inline const std::string GameStart = "um_g_game_start";
    static inline const std::string ChooseModel = "um_g_choose_model";
    static inline const std::string AreaTaste = "um_g_area_taste";
    static inline const std::string AddSeasoning = "um_g_add_seasoning";
    static inline const std::string OpenMould = "um_g_open_mould";
    static inline const std::string AddChocolateSauce = "um_g_add_chocolate_sauce";
    static inline const std::string GameComplete = "um_g_game_complete";
    static inline const std::string GetStar = "um_g_get_star";
    static inline const std::string GameNext = "um_g_game_next";
    static inline const std::string GameRetry = "um_g_game_retry";
    static inline const std::string UpgradeScene = "um_g_upgrade_scene";
};

}  // namespace df
