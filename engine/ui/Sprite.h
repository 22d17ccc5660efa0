#pragma once
// Images hold the render layer's sprites as shared, read-only assets.

#include <memory>

#include "engine/render/Sprite.h"

namespace df {
using SpritePtr = std::shared_ptr<const Sprite>;
}  // namespace df
