#include "content/level/LevelScene.h"

namespace df {

void BuildPopsicleSet(LevelScene& /*level*/) {}

void RegisterPopsicleTemplates() {}

}  // namespace df
