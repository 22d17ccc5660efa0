/*
 * Keeps a CPU copy of the atlas in pixels_ and a map from font, size and code point to each
 * glyph's place in it. Get rasterises a missing glyph, has Place find room and widens the band of
 * dirty rows; texture() later sends that band to GL. Get itself makes no GL calls, so texture()
 * must be called after the glyphs of a draw have been fetched.
 */
#include "gfx/GlyphAtlas.h"

#include <algorithm>

#include "gfx/GlFunctions.h"

namespace df {

using namespace gl;

GlyphAtlas::~GlyphAtlas() {
    if (!gl::HasContext()) return;
    if (texture_) glDeleteTextures(1, &texture_);
}

FontMetrics GlyphAtlas::Metrics(const std::string& font, int pixelSize) {
    GlyphFace* face = fonts_.Get(font, pixelSize);
    return face ? face->Metrics() : FontMetrics{};
}

// Fills shelves left to right with a one-pixel gap, which keeps linear filtering from picking up a
// neighbour. A 60 wide glyph at shelfX_ 2000 needs 2061 > 2048, so it opens a new shelf; below a
// shelf at y 1 with height 30, that is y 32.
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
    // Every row is marked dirty, so the next upload also wipes the old glyphs from the GL texture.
    dirtyMinY_ = 0;
    dirtyMaxY_ = kSize;
}

// The reference holds until a restart clears the map, and a later Get can cause one; copy the
// glyph to keep it longer.
const Glyph& GlyphAtlas::Get(const std::string& font, int pixelSize, char32_t codePoint) {
    Key key{font, pixelSize, codePoint};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    GlyphFace* face = fonts_.Get(font, pixelSize);
    if (!face) return invalid_;

    const GlyphBitmap bitmap = face->Render(codePoint);
    Glyph g;
    g.advance = bitmap.advance;
    g.valid = true;
    if (bitmap.width > 0 && bitmap.height > 0) {
        const int w = bitmap.width, h = bitmap.height;
        int ax = 0, ay = 0;
        if (!Place(w, h, ax, ay)) {
            Restart();
            // Too big even for an empty atlas: it is stored with no size but keeps its advance, so
            // the text's spacing holds.
            if (!Place(w, h, ax, ay)) return glyphs_.emplace(std::move(key), g).first->second;
        }
        for (int y = 0; y < h; ++y)
            std::copy_n(&bitmap.coverage[static_cast<std::size_t>(y) * w], w,
                        &pixels_[static_cast<std::size_t>(ay + y) * kSize + static_cast<std::size_t>(ax)]);
        g.x = ax;
        g.y = ay;
        g.width = w;
        g.height = h;
        g.offsetX = bitmap.offsetX;
        g.offsetY = bitmap.offsetY;
        dirtyMinY_ = std::min(dirtyMinY_, ay);
        dirtyMaxY_ = std::max(dirtyMaxY_, ay + h);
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
        // Rows are one byte a pixel, so the alignment is 1 for this upload and then goes back to
        // 4, GL's default.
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
