#pragma once
// A named picture cut from a texture. Images show one; the game reads the name back to learn what a
// button shows, so the name is the identity and everything else is for the renderer.

#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace df {

struct Sprite {
    std::string name;
    std::string textureName;
    // Pixel rectangle inside the texture: x, y from the bottom left, then width and height.
    Vec4 rect{0, 0, 0, 0};
    // Borders in pixels (left, bottom, right, top) kept unscaled by sliced images.
    Vec4 border{0, 0, 0, 0};

    static std::shared_ptr<Sprite> Make(std::string name, std::string textureName = {},
                                        Vec4 rect = {0, 0, 0, 0}) {
        auto s = std::make_shared<Sprite>();
        s->name = std::move(name);
        s->textureName = textureName.empty() ? s->name : std::move(textureName);
        s->rect = rect;
        return s;
    }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace df
