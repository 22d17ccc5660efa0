#include "game/level/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"

namespace df {

void GameManager::Awake() {
    if (instance && instance != this) {
        // A second controller in the scene removes itself; the first stays in charge.
        Log::Warning("a second GameManager in the scene destroys itself");
        Destroy(gameObject());
        return;
    }
    instance = this;
    // Read again with every level scene, before the unlock flags and the reward decision use it.
    dataReady = G::dc.Load(&dataError);
}

bool GameManager::GameDataInit() {
    if (!dataReady) return false;
    LevelChoice choice;
    if (!ChooseLevel(G::dc, RewardLevelManage::_instance, choice, &dataError)) return false;
    globalLevelData = choice.globalLevelData;  // empty on a retry
    curTargetFood = choice.curTargetFood;
    curWaterType = choice.curWaterType;
    levelData = *choice.levelData;
    return true;
}

bool GameManager::InitOpenMouldTiming() {
    OpenMouldTiming timing;
    if (!ChooseOpenMouldTiming(G::dc, curTargetFood, levelData, timing, &dataError)) return false;
    openMouldMaxTimer = timing.openMouldMaxTimer;
    openMouldFrontGoodValue = timing.openMouldFrontGoodValue;
    openMouldPerfectValue = timing.openMouldPerfectValue;
    openMouldBackGoodValue = timing.openMouldBackGoodValue;
    openMouldEndBackGoodValue = timing.openMouldEndBackGoodValue;
    openMouldFailValue = timing.openMouldFailValue;
    openMouldTimer = 0;
    return true;
}

void GameManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace df
