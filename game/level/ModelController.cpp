#include "game/level/ModelController.h"

namespace df {

void ModelController::SetRegionType(int /*type*/) {}

}  // namespace df
