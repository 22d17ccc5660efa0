#include "game/data/TasteBase.h"

#include "game/data/G.h"

namespace df {

glm::vec4 TasteBase::GetColor() {
    if (_color == glm::vec4(0.0f, 0.0f, 0.0f, 0.0f)) _color = G::ColorFromString(tasteColor);
    return _color;
}

}  // namespace df
