#include "game/level/GameManager.h"

namespace df {

void GameManager::CuiPiCurveInit() {}
void GameManager::AddCuiPiStart() {}
void GameManager::AddCuiPi() {}
void GameManager::AddCuiPiUp() {}

}  // namespace df
