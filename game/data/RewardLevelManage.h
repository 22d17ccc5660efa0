#pragma once
// Decides, when the level scene is created, whether the current level number is a reward level.

#include "engine/core/Component.h"
#include "game/data/GameRecords.h"

namespace df {

class RewardLevelManage : public Component {
  public:
    static inline RewardLevelManage* _instance = nullptr;

    bool isRewardLevel = false;
    RewardLevel* rewardLevel = nullptr;  // this level's record, or null

    ~RewardLevelManage() override;

    // Needs G::dc.gd loaded (the level controller loads it first).
    void Awake() override;
    void OnDestroy() override;
    // The first record in table order at "GameLevel" that is not the one already granted
    // ("RewardLevelId"); null when there is none.
    RewardLevel* IsRewardLevel();
};

}  // namespace df
