#pragma once
// Decides, when the level scene is created, whether the current level number is a reward level.

#include "game/data/GameRecords.h"

namespace df {

class RewardLevelManage {
public:
    static inline RewardLevelManage* _instance = nullptr;

    bool isRewardLevel = false;
    RewardLevel* rewardLevel = nullptr;  // this level's record, or null

    RewardLevelManage() = default;
    RewardLevelManage(const RewardLevelManage&) = delete;
    RewardLevelManage& operator=(const RewardLevelManage&) = delete;
    ~RewardLevelManage();

    // Creation with the level scene; needs G::dc.gd loaded.
    void Awake();
    // The first record in table order at "GameLevel" that is not the one already granted
    // ("RewardLevelId"); null when there is none.
    RewardLevel* IsRewardLevel();
};

}  // namespace df
