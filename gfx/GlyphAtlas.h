#pragma once
// Glyphs rasterised once by the glyph source into one coverage texture (one byte a pixel, GL_R8, which GLES
// 3.0 has too), packed in shelves. A full atlas starts over; the texts of the next frame fill it again.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "gfx/FontLibrary.h"

namespace df {

struct Glyph {
    // Place in the atlas (pixels) and offset of the bitmap from the pen: x right, y down from the
    // line's top.
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    int advance = 0;
    bool valid = false;
};

class GlyphAtlas {
  public:
    static constexpr int kSize = 2048;

    explicit GlyphAtlas(FontLibrary& fonts) : fonts_(fonts) {}
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph of a code point in a font at a pixel size, rasterised on first use. Invalid when
    // the font cannot be opened; a code point the font lacks gives the font's missing-glyph box.
    const Glyph& Get(const std::string& font, int pixelSize, char32_t codePoint);
    FontMetrics Metrics(const std::string& font, int pixelSize);
    // The GL texture; glyphs fetched since the last call are uploaded first.
    unsigned texture();
    // Times the atlas filled up and started over.
    int restarts() const { return restarts_; }

  private:
    struct Key {
        std::string font;
        int size;
        char32_t codePoint;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        // Mixed in 32 bits, so it means the same where size_t has only 32 (wasm32).
        std::size_t operator()(const Key& k) const {
            std::size_t h = std::hash<std::string>()(k.font);
            for (std::size_t part : {static_cast<std::size_t>(k.size), static_cast<std::size_t>(k.codePoint)})
                h ^= part * 2654435761u + 0x9E3779B9u + (h << 6) + (h >> 2);
            return h;
        }
    };
    bool Place(int w, int h, int& x, int& y);
    void Restart();

    FontLibrary& fonts_;
    std::unordered_map<Key, Glyph, KeyHash> glyphs_;
    std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(static_cast<std::size_t>(kSize) * kSize, 0);
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    int dirtyMinY_ = kSize, dirtyMaxY_ = 0;
    unsigned texture_ = 0;
    int restarts_ = 0;
    Glyph invalid_;
};

}  // namespace df
