#include "game/level/MouldController.h"

namespace df {

void MouldController::InstancePot(int /*n*/) {}

}  // namespace df
