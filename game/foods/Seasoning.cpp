#include "game/level/GameManager.h"

namespace df {

void GameManager::AddSeasoning() {}
void GameManager::AddSeasoningStart() {}
void GameManager::AddSeasoningDone() {}
void GameManager::AddSeasoningUp() {}
void GameManager::DestoryUnTriggerSeasoning() {}

}  // namespace df
