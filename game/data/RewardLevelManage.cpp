/*
 * Looks up the stored level number in the reward table during Awake and publishes the outcome
 * through _instance.
 */
#include "game/data/RewardLevelManage.h"

#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"

namespace df {

RewardLevelManage::~RewardLevelManage() {
    // Another instance's Awake may have replaced the pointer already; only the current holder
    // clears it.
    if (_instance == this) _instance = nullptr;
}

void RewardLevelManage::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void RewardLevelManage::Awake() {
    _instance = this;
    // Reset first, because IsRewardLevel only ever raises the flag.
    isRewardLevel = false;
    rewardLevel = IsRewardLevel();
}

RewardLevel* RewardLevelManage::IsRewardLevel() {
    if (!G::dc.gd) return nullptr;
    auto& store = Store::Get();
    int level = store.GetInt(G::GAME_LEVEL, G::LEVEL_START_ID);
    int granted = store.GetInt(G::GAME_REWARDLEVEL_ID, 0);
    for (auto& [id, record] : G::dc.gd->rewardLevelDict) {
        if (record->rLevel == level && record->id != granted) {
            isRewardLevel = true;
            return record;
        }
    }
    return nullptr;
}

}  // namespace df
