#pragma once
// A text in the widget's rectangle: UTF-8 content (Chinese included), a font resource name, a size and
// an alignment. The window draws it with SDL2_ttf; headless it is data.

#include <string>

#include "engine/ui/Graphic.h"

namespace df {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic {
  public:
    std::string text;
    std::string font;  // a font resource ("Font/..."); empty uses the default font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    // A rim around every glyph, in reference units (0: none), so a text over the scene reads on
    // whatever lies behind it; its alpha follows the text's.
    float outlineWidth = 0.0f;
    Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Code points in the content; malformed bytes count one each.
    static int CodePointCount(const std::string& utf8);
};

}  // namespace df
