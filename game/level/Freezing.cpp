#include "game/level/GameManager.h"

namespace df {

void GameManager::CloseMould() {}
void GameManager::FreezeStart() {}
void GameManager::Freezing() {}
void GameManager::FreezingClick() {}
void GameManager::MouldShakeUp() {}

}  // namespace df
