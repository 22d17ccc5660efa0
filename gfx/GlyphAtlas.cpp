#include "gfx/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "gfx/GlFunctions.h"

namespace df {

using namespace gl;

GlyphAtlas::~GlyphAtlas() {
    if (!gl::HasContext()) return;
    if (texture_) glDeleteTextures(1, &texture_);
}

FontMetrics GlyphAtlas::Metrics(const std::string& font, int pixelSize) {
    TTF_Font* f = fonts_.Get(font, pixelSize);
    if (!f) return {};
    return {TTF_FontAscent(f), TTF_FontLineSkip(f), TTF_FontHeight(f)};
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 > kSize || h + 2 > kSize) return false;
    if (shelfX_ + w + 1 > kSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

void GlyphAtlas::Restart() {
    ++restarts_;
    glyphs_.clear();
    std::fill(pixels_.begin(), pixels_.end(), 0);
    shelfX_ = shelfY_ = 1;
    shelfHeight_ = 0;
    dirtyMinY_ = 0;
    dirtyMaxY_ = kSize;
}

const Glyph& GlyphAtlas::Get(const std::string& font, int pixelSize, char32_t codePoint) {
    Key key{font, pixelSize, codePoint};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    TTF_Font* f = fonts_.Get(font, pixelSize);
    if (!f) return invalid_;

    Glyph g;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &advance);
    g.advance = advance;
    g.valid = true;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = codePoint == U' ' ? nullptr : TTF_RenderGlyph32_Blended(f, codePoint, white);
    SDL_Surface* surface = rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) SDL_FreeSurface(rendered);
    if (surface) {
        // Keep only the rows and columns that have ink.
        const auto* px = static_cast<const std::uint8_t*>(surface->pixels);
        int x0 = surface->w, x1 = -1, y0 = surface->h, y1 = -1;
        for (int y = 0; y < surface->h; ++y)
            for (int x = 0; x < surface->w; ++x)
                if (px[y * surface->pitch + x * 4 + 3]) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 >= x0) {
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            int ax = 0, ay = 0;
            if (!Place(w, h, ax, ay)) {
                Restart();
                Place(w, h, ax, ay);
            }
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels_[static_cast<std::size_t>(ay + y) * kSize + static_cast<std::size_t>(ax + x)] =
                        px[(y0 + y) * surface->pitch + (x0 + x) * 4 + 3];
            g.x = ax;
            g.y = ay;
            g.width = w;
            g.height = h;
            g.offsetX = x0;
            g.offsetY = y0;
            dirtyMinY_ = std::min(dirtyMinY_, ay);
            dirtyMaxY_ = std::max(dirtyMaxY_, ay + h);
        }
        SDL_FreeSurface(surface);
    }
    return glyphs_.emplace(std::move(key), g).first->second;
}

unsigned GlyphAtlas::texture() {
    if (!texture_) {
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        dirtyMinY_ = kSize;
        dirtyMaxY_ = 0;
    }
    if (dirtyMaxY_ > dirtyMinY_) {
        glBindTexture(GL_TEXTURE_2D, texture_);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, dirtyMinY_, kSize, dirtyMaxY_ - dirtyMinY_, GL_RED,
                        GL_UNSIGNED_BYTE, pixels_.data() + static_cast<std::size_t>(dirtyMinY_) * kSize);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        dirtyMinY_ = kSize;
        dirtyMaxY_ = 0;
    }
    return texture_;
}

}  // namespace df
