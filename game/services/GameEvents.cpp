/*
 * Passes a level event's name and value on unchanged to analytics.
 */
#include "engine/platform/Analytics.h"
#include "game/level/GameManager.h"

namespace df {

void GameManager::Event(const std::string& name, const std::string& value) {
    Analytics::Get().Event(name, value);
}

}  // namespace df
