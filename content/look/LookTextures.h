#pragma once
// Painted textures of the look library: the customers' six faces (one sheet each, readable at small
// size), the 2x2 face atlas in the cells the Guest's face offsets pick, wood grain, gingham and floor
// tiles. All tile seamlessly and come out the same on every run.

#include <memory>

#include "engine/render/Texture2D.h"
#include "game/level/GamePhase.h"

namespace df::look {

inline constexpr int kFaceSize = 64;

std::shared_ptr<Texture2D> FaceTexture(Expression expression);
// Sad top right, Idle top left, Happy bottom left, Wink bottom right.
std::shared_ptr<Texture2D> FaceAtlas();
std::shared_ptr<Texture2D> WoodGrain();
std::shared_ptr<Texture2D> Gingham(const Color& stripe);
std::shared_ptr<Texture2D> FloorTile();

}  // namespace df::look
