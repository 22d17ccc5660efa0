#include "game/level/GameManager.h"

namespace df {

void GameManager::InitEmitter() {}
void GameManager::PourWaterStart() {}
void GameManager::PourWater() {}
void GameManager::PourWaterUp() {}
void GameManager::Solve_OnCollision(FluidSolver&, const std::vector<FluidContact>&) {}
void GameManager::ShowEmitterButtons() {}
void GameManager::DestoryEmitters() {}
void GameManager::HideClickCoinFx() {}

}  // namespace df
