/*
 * Builds sprites from a texture region and converts that region from pixels to texture
 * coordinates.
 */
#include "engine/render/Sprite.h"

namespace df {

std::shared_ptr<Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture2D> texture, Rect rect,
                                       Vec2 pivot, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    // One non-positive side is enough to replace the whole rect, x and y included. This must run
    // before the texture is moved from below.
    if (rect.width <= 0 || rect.height <= 0) {
        rect = texture
                   ? Rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}
                   : Rect{};
    }
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

Rect Sprite::uvRect() const {
    if (!texture || texture->width() == 0 || texture->height() == 0) return {};
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // With x 64 and width 32 on a 128-pixel-wide texture, x becomes 0.5 and width 0.25.
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

}  // namespace df
