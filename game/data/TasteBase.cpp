/*
 * Parses the taste's colour on first use; Color::Clear() means not parsed yet.
 */
#include "game/data/TasteBase.h"

#include "game/data/G.h"

namespace df {

Color TasteBase::GetColor() {
    if (_color == Color::Clear()) _color = G::ColorFromString(tasteColor);
    return _color;
}

}  // namespace df
