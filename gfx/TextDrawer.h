#pragma once
// Texts laid out in a rectangle (lines broken at '\n', wrapped at spaces or, for Chinese, between any
// two characters; aligned in nine ways) and drawn as glyph quads from the atlas.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "gfx/GlyphAtlas.h"
#include "gfx/UiBatch.h"

namespace df {

// Where a rectangle's local units land on screen: origin + x * xAxis + y * yAxis.
struct Affine2 {
    Vec2 origin{0};
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 Apply(const Vec2& p) const { return origin + xAxis * p.x + yAxis * p.y; }
    float scale() const { return glm::length(xAxis); }
};

struct TextStyle {
    std::string font;     // a font resource; empty for the default
    float fontSize = 14;  // local units
    float alignX = 0;     // 0 left, 0.5 centre, 1 right
    float alignY = 0;     // 0 top, 0.5 middle, 1 bottom
    float lineSpacing = 1;
    bool wrap = true;
    Color color = Color::White();
    float outlineWidth = 0;  // local units; 0 draws none
    Color outlineColor{0, 0, 0, 1};
};

struct PlacedGlyph {
    const Glyph* glyph;
    float x, y;  // pixels: the pen from the rectangle's left, the line's top from its top
};

class TextDrawer {
  public:
    explicit TextDrawer(GlyphAtlas& atlas) : atlas_(atlas) {}

    // The glyphs of text in a box of boxWidth x boxHeight pixels at a pixel size.
    std::vector<PlacedGlyph> Layout(const std::string& utf8, const TextStyle& style, int pixelSize,
                                    float boxWidth, float boxHeight);
    // Draws text in the local rectangle [rectMin, rectMax] under the affine, at the pixel size the
    // affine's scale gives, so glyphs stay sharp.
    void Draw(UiBatch& batch, const std::string& utf8, const TextStyle& style, const Affine2& affine,
              const Vec2& rectMin, const Vec2& rectMax, const UiClip& clip);

    // Code points of UTF-8 text; a malformed byte becomes U+FFFD.
    static std::u32string Decode(const std::string& utf8);

  private:
    GlyphAtlas& atlas_;
};

}  // namespace df
