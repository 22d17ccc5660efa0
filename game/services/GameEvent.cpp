/*
 * Builds event values from a level number: level 3 with "x" gives "Level_3_x" as a detail and
 * "Level_3-x" as a placement.
 */
#include "game/services/GameEvent.h"

namespace df {

std::string GameEvent::LevelValue(int level) {
    return "Level_" + std::to_string(level);
}

std::string GameEvent::LevelValue(int level, const std::string& detail) {
    return LevelValue(level) + "_" + detail;
}

std::string GameEvent::AdValue(int level, const std::string& placement) {
    return LevelValue(level) + "-" + placement;
}

}  // namespace df
