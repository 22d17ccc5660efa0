#pragma once
// Benchmarks that play the level scene read the shipped assets from the source tree wherever they are
// run from, and stop with the reason when the level did not start, rather than timing a damaged scene.

#include <string>

#include "content/session/GameSession.h"
#include "engine/core/Resources.h"
#include "game/level/GameManager.h"

namespace df {

inline void UseSourceAssets() { Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets"); }

// Empty while the level scene runs on good data, else what went wrong.
inline std::string LevelProblem() {
    GameManager* gm = GameSession::Level();
    if (!gm) return "no level scene (game data from " + Resources::AssetRoot() + ")";
    if (!gm->dataReady) return "the game data did not load: " + gm->dataError.PlayerMessage();
    if (!gm->levelReady) return "the level did not start";
    return {};
}

}  // namespace df
