#pragma once
// The judging behind the result panel and the celebration titles, kept apart from the widgets so that
// the numbers can be checked without a scene.

#include <array>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "game/data/GameRecords.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"
#include "game/level/GamePhase.h"

namespace df {

// The three score bars: fill targets (not clamped: above 1 shows a full bar), their stars and the
// localization key of bar 2's label.
struct ResultBars {
    std::array<float, 3> target{};
    std::array<bool, 3> star{};
    std::string handlingLabel;
};

// A title for a pour: percent is -1 when no digits are shown (a perfect pour).
struct PourCelebration {
    CelebrationType type = CelebrationType::Good;
    int percent = -1;
};

class ResultScore {
  public:
    // Reads the outcome keys the steps wrote. levelData may be null (no taste count, no sauce).
    static ResultBars Bars(TargetFood food, const LevelData* levelData, const KeyValueStore& store);

    // Adds the handling star to "GameResultStar" and returns the new count.
    static int AddHandlingStar(TargetFood food, KeyValueStore& store);

    // Coins for a star count: 10 for none, else stars x one draw from [range[0], range[1]); at least 1;
    // times the reward level's multiple when reward is not null.
    static int CoinsFor(int stars, const std::vector<int>& singleStarGetCoinRange, const RewardLevel* reward);

    // Pays the level: coins from "GameResultStar", added to "GameCoin"; a reward level also stores
    // "RewardLevelId". Returns the coins paid.
    static int PayCoins(const UserControl& control, const RewardLevel* reward, KeyValueStore& store);

    // Coin images flown for the level number: zero/one/two/threeStarNum, at least 10.
    static int FlyCoinCount(int gameLevel, const UserControl& control);

    // The title of a mould opening or spoon placing by its timing value against the level's front-good,
    // perfect, back-good and fail marks.
    static CelebrationType ByTiming(TargetFood food, float value, float frontGood, float perfect,
                                    float backGood, float fail);

    // The title of a pour by its fill value (85 is an exact pour).
    static PourCelebration ByFill(int value);

    // Number of comma-separated entries of a taste order; 0 for an empty text.
    static int TasteCount(const std::string& tasteOrder);
};

}  // namespace df
