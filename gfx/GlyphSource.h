#pragma once
// Where glyph bitmaps come from. The atlas and the contact sheet ask a face for a code point's
// coverage and metrics and never see the rasteriser: the window build draws with SDL2_ttf (FreeType),
// the web build, which has no SDL2_ttf, with stb_truetype. Which one is the default is chosen when
// the game is built (DF_GLYPHS_STB); both can be made by name, so tests can hold one against the other.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace df {

struct FontMetrics {
    int ascent = 0;    // pixels from the line's top to the baseline
    int lineSkip = 0;  // pixels from one line's top to the next
    int height = 0;    // pixels from the highest ascender to the lowest descender
};

// One glyph's coverage trimmed to its ink, one byte a pixel, rows top down. A glyph with no ink (a
// space) has width and height 0 and still its advance.
struct GlyphBitmap {
    int width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // of the bitmap from the pen: x right, y down from the line's top
    int advance = 0;
    std::vector<std::uint8_t> coverage;
};

// A font file opened at one pixel size (the em square, as SDL2_ttf sizes fonts).
class GlyphFace {
  public:
    virtual ~GlyphFace() = default;
    virtual FontMetrics Metrics() const = 0;
    // A code point the font lacks gives the font's missing-glyph box.
    virtual GlyphBitmap Render(char32_t codePoint) = 0;
};

class GlyphSource {
  public:
    virtual ~GlyphSource() = default;
    // Null, and why in *why, when the file cannot be read as a font.
    virtual std::unique_ptr<GlyphFace> Open(const std::string& file, int pixelSize, std::string* why) = 0;
    virtual const char* name() const = 0;
};

std::unique_ptr<GlyphSource> MakeStbGlyphSource();
// Only where SDL2_ttf is built in (not the web build).
std::unique_ptr<GlyphSource> MakeSdlTtfGlyphSource();
// The one this build draws with.
std::unique_ptr<GlyphSource> MakeGlyphSource();

}  // namespace df
