#pragma once
// A rectangle of a texture with a pivot; images show sprites and read their names back.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace df {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

class Sprite {
public:
    // The whole texture when rect is empty; the pivot is normalised within the rect (0.5, 0.5 is the centre).
    static std::shared_ptr<Sprite> Create(std::string name, std::shared_ptr<Texture2D> texture,
                                          Rect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);

    std::string name;
    std::shared_ptr<Texture2D> texture;
    Rect rect;  // pixels, origin at the texture's bottom-left
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    // The rect in texture coordinates (0..1); empty without a texture.
    Rect uvRect() const;
    // Size in pixels.
    Vec2 size() const { return {rect.width, rect.height}; }
};

}  // namespace df
