#include "game/level/GameManager.h"

namespace df {

void GameManager::StartOpenMould() {}

}  // namespace df
