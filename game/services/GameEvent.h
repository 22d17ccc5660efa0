#pragma once
// Names of the analytics events the game sends, each with one text value.

#include <string>

namespace df {

class GameEvent {
  public:
    static inline const std::string GameStart = "um_game_start";
    static inline const std::string ChooseModel = "um_choose_model";
    static inline const std::string AreaTaste = "um_area_taste";
    static inline const std::string AddSeasoning = "um_add_seasoning";
    static inline const std::string OpenMould = "um_open_mould";
    static inline const std::string AddChocolateSauce = "um_add_chocolate_sauce";
    static inline const std::string GameComplete = "um_game_complete";
    static inline const std::string GetStar = "um_get_star";
    static inline const std::string GameNext = "um_game_next";
    static inline const std::string GameRetry = "um_game_retry";
    static inline const std::string UpgradeScene = "um_upgrade_scene";
    // Sent by the ad layer itself when a video or an interstitial starts.
    static inline const std::string Reward = "um_get_reward";
    static inline const std::string Interstitial = "um_get_interstitial";

    // "Level_" + level: the prefix of most values.
    static std::string LevelValue(int level);
    // "Level_" + level + "_" + detail.
    static std::string LevelValue(int level, const std::string& detail);
    // "Level_" + level + "-" + placement: the value of the two ad events.
    static std::string AdValue(int level, const std::string& placement);
};

}  // namespace df
