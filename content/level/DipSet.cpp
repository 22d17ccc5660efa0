#include "content/level/LevelScene.h"

namespace df {

void BuildDipSet(LevelScene& /*level*/) {}

void RegisterDipTemplates() {}

}  // namespace df
