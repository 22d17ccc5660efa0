// Glyphs drawn by SDL2_ttf (FreeType): the window build's rasteriser.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "gfx/GlyphSource.h"

namespace df {
namespace {

// Owns the font handle and closes it when destroyed. Copying is deleted because two faces would
// close the same font.
class SdlTtfFace : public GlyphFace {
  public:
    explicit SdlTtfFace(TTF_Font* font) : font_(font) {}
    ~SdlTtfFace() override { TTF_CloseFont(font_); }
    SdlTtfFace(const SdlTtfFace&) = delete;
    SdlTtfFace& operator=(const SdlTtfFace&) = delete;

    FontMetrics Metrics() const override {
        // The order must follow FontMetrics: ascent, lineSkip, height.
        return {TTF_FontAscent(font_), TTF_FontLineSkip(font_), TTF_FontHeight(font_)};
    }

    GlyphBitmap Render(char32_t codePoint) override {
        GlyphBitmap out;
        int minx = 0, maxx = 0, miny = 0, maxy = 0;
        // Only the advance is kept. The box goes unused because the ink is measured from the drawn
        // pixels below.
        TTF_GlyphMetrics32(font_, codePoint, &minx, &maxx, &miny, &maxy, &out.advance);
        if (codePoint == U' ') return out;
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codePoint, white);
        // RGBA32 fixes the byte order on every machine, so alpha, which holds the coverage, is
        // byte 3 of each pixel. If either step fails, the glyph keeps its advance and has no
        // bitmap.
        SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        if (!surface) return out;
        // Keep only the rows and columns that have ink; the surface's top is the line's top.
        const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
        // The bounds start inside out, so the first inked pixel sets all four, and a glyph without
        // ink leaves x1 below x0.
        int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (px[y * surface->pitch + x * 4 + 3]) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            // Both bounds are inclusive: ink in columns 2 to 6 and rows 5 to 12 gives a 5 x 8
            // bitmap at offset (2, 5).
            out.width = x1 - x0 + 1;
            out.height = y1 - y0 + 1;
            out.offsetX = x0;
            out.offsetY = y0;
            // The coverage is packed with no gap between rows, while the surface steps by its
            // pitch, which can be wider than its pixels.
            out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
            for (int y = 0; y < out.height; ++y)
                for (int x = 0; x < out.width; ++x)
                    out.coverage[static_cast<std::size_t>(y) * out.width + x] =
                        px[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
        }
        SDL_FreeSurface(surface);
        return out;
    }

  private:
    TTF_Font* font_;
};

// Starts SDL2_ttf once, unless it is already running, and opens fonts from it.
class SdlTtfSource : public GlyphSource {
  public:
    SdlTtfSource() {
        ready_ = TTF_WasInit() > 0 || TTF_Init() == 0;
        // The text is copied now, since later SDL calls can replace the error, and every later
        // Open reports it.
        if (!ready_) why_ = std::string("SDL2_ttf does not start: ") + TTF_GetError();
    }

    std::unique_ptr<GlyphFace> Open(const std::string& file, int pixelSize, std::string* why) override {
        if (!ready_) {
            if (why) *why = why_;
            return nullptr;
        }
        // Index 0 takes the first face when the file is a collection of several.
        TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, 0);
        if (!font) {
            if (why) *why = TTF_GetError();
            return nullptr;
        }
        return std::make_unique<SdlTtfFace>(font);
    }

    const char* name() const override { return "SDL2_ttf"; }

  private:
    bool ready_ = false;
    std::string why_;
};

}  // namespace

std::unique_ptr<GlyphSource> MakeSdlTtfGlyphSource() {
    return std::make_unique<SdlTtfSource>();
}

}  // namespace df
