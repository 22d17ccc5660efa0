#include "content/level/LevelScene.h"

namespace df {

void BuildSeasoningSet(LevelScene& /*level*/) {}

void RegisterSeasoningTemplates() {}

}  // namespace df
