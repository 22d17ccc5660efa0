// Glyphs drawn by stb_truetype: a rasteriser in one header, so it builds wherever the game does (the
// web build has no FreeType). Sizes and metrics follow SDL2_ttf's: the pixel size is the em square,
// metrics are rounded up from the font's horizontal header, so a text lays out alike in both builds.

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "gfx/GlyphSource.h"

namespace df {
namespace {

using FontData = std::shared_ptr<const std::vector<unsigned char>>;

class StbFace : public GlyphFace {
  public:
    StbFace(FontData data, const stbtt_fontinfo& info, int pixelSize) : data_(std::move(data)), info_(info) {
        scale_ = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
        int ascent = 0, descent = 0, lineGap = 0;
        stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
        metrics_.ascent = static_cast<int>(std::ceil(static_cast<float>(ascent) * scale_));
        const int below = static_cast<int>(std::ceil(static_cast<float>(-descent) * scale_));
        metrics_.height = metrics_.ascent + below;
        metrics_.lineSkip = static_cast<int>(std::ceil(static_cast<float>(ascent - descent + lineGap) * scale_));
    }

    FontMetrics Metrics() const override { return metrics_; }

    GlyphBitmap Render(char32_t codePoint) override {
        GlyphBitmap out;
        // Index 0 is the font's missing-glyph box.
        const int glyph = stbtt_FindGlyphIndex(&info_, static_cast<int>(codePoint));
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(&info_, glyph, &advance, &bearing);
        out.advance = static_cast<int>(std::lround(static_cast<float>(advance) * scale_));
        if (stbtt_IsGlyphEmpty(&info_, glyph)) return out;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info_, glyph, scale_, scale_, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return out;
        std::vector<std::uint8_t> box(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeGlyphBitmap(&info_, box.data(), w, h, w, scale_, scale_, glyph);
        // The box is the outline's bounds; trim it to the pixels that got ink, as the atlas keeps.
        int ix0 = w, ix1 = -1, iy0 = h, iy1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (box[static_cast<std::size_t>(y) * w + x]) {
                    ix0 = std::min(ix0, x), ix1 = std::max(ix1, x);
                    iy0 = std::min(iy0, y), iy1 = std::max(iy1, y);
                }
        if (ix1 < ix0) return out;
        out.width = ix1 - ix0 + 1;
        out.height = iy1 - iy0 + 1;
        out.offsetX = x0 + ix0;
        out.offsetY = metrics_.ascent + y0 + iy0;
        out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
        for (int y = 0; y < out.height; ++y)
            std::copy_n(&box[static_cast<std::size_t>(iy0 + y) * w + ix0], out.width,
                        &out.coverage[static_cast<std::size_t>(y) * out.width]);
        return out;
    }

  private:
    FontData data_;  // stb reads the outlines from the file's bytes as it draws
    stbtt_fontinfo info_;
    float scale_ = 1;
    FontMetrics metrics_;
};

class StbSource : public GlyphSource {
  public:
    std::unique_ptr<GlyphFace> Open(const std::string& file, int pixelSize, std::string* why) override {
        FontData data = Load(file, why);
        if (!data) return nullptr;
        // A collection (.ttc) holds several fonts; the first is the one SDL2_ttf opens at index 0.
        const int offset = stbtt_GetFontOffsetForIndex(data->data(), 0);
        stbtt_fontinfo info;
        if (offset < 0 || !stbtt_InitFont(&info, data->data(), offset)) {
            if (why) *why = file + " is not a TrueType font";
            files_.erase(file);
            return nullptr;
        }
        return std::make_unique<StbFace>(std::move(data), info, pixelSize);
    }

    const char* name() const override { return "stb_truetype"; }

  private:
    // One copy of each file's bytes, shared by its faces at every size.
    FontData Load(const std::string& file, std::string* why) {
        auto it = files_.find(file);
        if (it != files_.end()) return it->second;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            if (why) *why = "cannot open " + file;
            return nullptr;
        }
        auto bytes = std::make_shared<std::vector<unsigned char>>(std::istreambuf_iterator<char>(in),
                                                                  std::istreambuf_iterator<char>());
        // stb trusts the tables it is given; a file too short for a font header is turned away here.
        if (bytes->size() < 12) {
            if (why) *why = file + " is too short to be a font";
            return nullptr;
        }
        return files_.emplace(file, std::move(bytes)).first->second;
    }

    std::map<std::string, FontData> files_;
};

}  // namespace

std::unique_ptr<GlyphSource> MakeStbGlyphSource() {
    return std::make_unique<StbSource>();
}

}  // namespace df
