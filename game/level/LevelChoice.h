#pragma once
// Which level is played: the global level, its food and the food's level record, chosen before the
// first frame from the persisted keys ("GameLevel", "GameReset", the recent-level list) and written
// back so that a retry replays exactly the same record.

#include <string>
#include <vector>

#include "game/data/DataError.h"
#include "game/data/GameData.h"

namespace df {

class DataCenter;
class RewardLevelManage;

struct LevelChoice {
    GlobalLevelData globalLevelData;  // an empty record on a retry
    TargetFood curTargetFood = TargetFood::Popsicle;
    WaterType curWaterType = WaterType::PopsicleWater;
    LevelData* levelData = nullptr;
};

// The recent-level list as stored: "3,5,7".
std::vector<int> ParseLevelList(const std::string& text);
std::string JoinLevelList(const std::vector<int>& levels);

// Chooses the level and writes "GamePreviousGlobalLevel" and "GamePreviousLevel". False, with the
// missing record reported, when the data lacks a record the choice needs.
bool ChooseLevel(DataCenter& dc, const RewardLevelManage* reward, LevelChoice& out, DataError* error);

}  // namespace df
