#include "game/level/GameManager.h"

namespace df {

void GameManager::StartOpenMould() {}
void GameManager::ChooseModelButtonOnClick(int) {}

}  // namespace df
