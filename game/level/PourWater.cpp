#include "game/level/GameManager.h"

namespace df {

void GameManager::InitEmitter() {}
void GameManager::PourWaterStart() {}
void GameManager::PourWater() {}
void GameManager::PourWaterUp() {}
void GameManager::ChooseWaterButtonOnClick(int) {}
void GameManager::Solve_OnCollision(FluidSolver&, const std::vector<FluidContact>&) {}

}  // namespace df
