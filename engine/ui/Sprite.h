#pragma once
// The sprite an image shows. The render data layer owns the real type (engine/render/Sprite.h); until
// that is in the tree this header provides the same members the interface layer uses: the name the
// game reads back, the pixel rectangle, the pivot.

#include <memory>

#if __has_include("engine/render/Sprite.h")
#include "engine/render/Sprite.h"
#else
#include <string>

#include "engine/core/Math.h"

namespace df {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Sprite {
  public:
    std::string name;
    std::string textureName;  // the texture resource it is cut from
    Rect rect;                // pixels, origin at the texture's bottom-left
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    Vec2 size() const { return {rect.width, rect.height}; }
};

}  // namespace df
#endif

namespace df {
using SpritePtr = std::shared_ptr<const Sprite>;
}  // namespace df
