#include "content/level/LevelScene.h"

namespace df {

void BuildLevelCanvas(LevelScene& /*level*/) {}

void RegisterPanelTemplates() {}

}  // namespace df
