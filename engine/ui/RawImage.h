#pragma once
// A texture drawn directly, with the part of it to show (the coin quarters).

#include <string>

#include "engine/ui/Graphic.h"

namespace df {

class RawImage : public Graphic {
  public:
    std::string texture;
    // x, y, width, height in 0..1 of the texture, from its bottom left.
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace df
