/*
 * Turns UTF-8 text into textured triangles for the interface batch. Draw picks a pixel size from
 * the affine's scale, has Layout place the glyphs in a box measured in screen pixels, then maps
 * each glyph's quad back through local units onto the screen. Layout decodes the text, fills lines
 * from left to right, wraps them, and aligns them only once all lines are known. Coordinates run y
 * down during layout and y up once they are local units, so the flip happens in one place.
 */
#include "gfx/TextDrawer.h"

#include <algorithm>
#include <cmath>

namespace df {
namespace {

bool BreaksAnywhere(char32_t c) {
    // CJK ideographs, kana, full-width forms and punctuation need no space to wrap.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}

}  // namespace

// Works out the sequence length from the lead byte, then folds in six bits from each continuation
// byte. The three bytes E4 BD A0 give 4, then 0x13D, then 0x4F60.
std::u32string TextDrawer::Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string is caught here, before the loop below reads
        // its bytes.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 0x1F for one extra byte, 0x0F for two, 0x07 for
        // three.
        char32_t c = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (n & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so a good character that starts inside the broken
            // sequence is still decoded.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

// Builds lines with x measured from each line's own start, then shifts them into the box. The
// result holds pointers to the atlas's glyphs, not copies, and Draw reads them straight away.
std::vector<PlacedGlyph> TextDrawer::Layout(const std::string& utf8, const TextStyle& style, int pixelSize,
                                            float boxWidth, float boxHeight) {
    struct Line {
        std::vector<PlacedGlyph> glyphs;
        float width = 0;
    };
    const FontMetrics metrics = atlas_.Metrics(style.font, pixelSize);
    // There is at least one line even for empty text, so back() is valid and lines.size() - 1
    // cannot wrap round.
    std::vector<Line> lines(1);
    std::size_t breakAt = 0;  // glyph index after the last space of the current line, 0 when none
    float pen = 0;
    for (char32_t c : Decode(utf8)) {
        if (c == U'\r') continue;
        if (c == U'\n') {
            lines.emplace_back();
            pen = 0;
            breakAt = 0;
            continue;
        }
        const Glyph& g = atlas_.Get(style.font, pixelSize, c);
        if (!g.valid) continue;
        Line* line = &lines.back();
        // The half pixel forgives rounding in the box width. A line must already hold a glyph
        // before it wraps, so a box narrower than one character still gets one per line. A space
        // may hang over the edge instead of opening the next line.
        if (style.wrap && pen + static_cast<float>(g.advance) > boxWidth + 0.5f && !line->glyphs.empty() &&
            c != U' ') {
            // Carry the unfinished word over, or break right here between Chinese characters.
            std::size_t from = breakAt > 0 && !BreaksAnywhere(c) ? breakAt : line->glyphs.size();
            Line next;
            // With advances of 10 and a box of 50, "ab cdef" overflows at e: breakAt is 3, so
            // shift is c's x of 30. Then c and d move to 0 and 10, the pen drops from 50 to 20,
            // and e follows there. When nothing is carried, shift is the whole pen and the new
            // line starts at 0.
            const float shift = from < line->glyphs.size() ? line->glyphs[from].x : pen;
            for (std::size_t k = from; k < line->glyphs.size(); ++k) {
                PlacedGlyph p = line->glyphs[k];
                p.x -= shift;
                next.glyphs.push_back(p);
            }
            line->glyphs.resize(from);
            pen -= shift;
            lines.push_back(std::move(next));
            // The push may have moved the vector's storage, so the old line pointer cannot be used
            // after it.
            line = &lines.back();
            breakAt = 0;
        }
        line->glyphs.push_back({&g, pen, 0});
        pen += static_cast<float>(g.advance);
        if (c == U' ')
            breakAt = line->glyphs.size();
        else if (BreaksAnywhere(c))
            breakAt = line->glyphs.size();
    }
    // The last line counts with its full height rather than its skip: three lines with a skip of
    // 20 and a height of 18 take 58 pixels. Text taller than the box gives a negative top unless
    // it is aligned to the top.
    const float lineHeight = static_cast<float>(metrics.lineSkip) * style.lineSpacing;
    const float total =
        lineHeight * static_cast<float>(lines.size() - 1) + static_cast<float>(metrics.height);
    const float top = (boxHeight - total) * style.alignY;
    std::vector<PlacedGlyph> out;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        Line& line = lines[l];
        // Trailing spaces do not count for alignment.
        float width = 0;
        for (const auto& p : line.glyphs)
            if (p.glyph->width > 0) width = std::max(width, p.x + static_cast<float>(p.glyph->advance));
        const float left = (boxWidth - width) * style.alignX;
        for (PlacedGlyph p : line.glyphs) {
            p.x += left;
            p.y = top + lineHeight * static_cast<float>(l);
            out.push_back(p);
        }
    }
    return out;
}

// Glyphs are rasterised at the size they have on screen, and the division by scale in the quads
// cancels the affine's own scaling, so one atlas pixel covers about one screen pixel.
void TextDrawer::Draw(UiBatch& batch, const std::string& utf8, const TextStyle& style, const Affine2& affine,
                      const Vec2& rectMin, const Vec2& rectMax, const UiClip& clip) {
    const float scale = affine.scale();
    if (scale <= 0 || utf8.empty()) return;
    // A font size of 14 at scale 1.5 gives 21 pixels; tiny scales are held at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(style.fontSize * scale)));
    const float boxW = (rectMax.x - rectMin.x) * scale, boxH = (rectMax.y - rectMin.y) * scale;
    const auto glyphs = Layout(utf8, style, pixelSize, boxW, boxH);
    const unsigned texture = atlas_.texture();
    const float inv = 1.0f / static_cast<float>(GlyphAtlas::kSize);
    // Each glyph's quad on screen, then the rims under all glyphs, then the glyphs.
    struct Quad {
        Vec2 bl, tl, tr, br;
        float u0, v0, u1, v1;
    };
    std::vector<Quad> quads;
    quads.reserve(glyphs.size());
    for (const PlacedGlyph& p : glyphs) {
        const Glyph& g = *p.glyph;
        if (g.width == 0) continue;
        // Pixels in the box (x right, y down from its top) to the rectangle's local units.
        auto local = [&](float x, float y) { return Vec2(rectMin.x + x / scale, rectMax.y - y / scale); };
        const float x0 = p.x + static_cast<float>(g.offsetX), y0 = p.y + static_cast<float>(g.offsetY);
        const float x1 = x0 + static_cast<float>(g.width), y1 = y0 + static_cast<float>(g.height);
        // The smaller v belongs to the glyph's top edge, matching y0, because glyph rows run
        // downwards.
        quads.push_back({affine.Apply(local(x0, y1)), affine.Apply(local(x0, y0)), affine.Apply(local(x1, y0)),
                         affine.Apply(local(x1, y1)), static_cast<float>(g.x) * inv, static_cast<float>(g.y) * inv,
                         static_cast<float>(g.x + g.width) * inv, static_cast<float>(g.y + g.height) * inv});
    }
    // The rim: the glyphs in the outline's colour at a ring and a half ring of offsets.
    std::vector<Vec2> offsets;
    // Offsets are added after the affine, so the width has to be in screen pixels. Rims of a
    // quarter pixel or less are skipped, and the empty offset list then leaves just the glyphs.
    const float outline = style.outlineWidth * scale;
    if (outline > 0.25f) {
        constexpr int kAround = 12;
        for (int i = 0; i < kAround; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / kAround;
            const Vec2 d(std::cos(a), std::sin(a));
            offsets.push_back(d * outline);
            // Every other direction also gets a half-distance copy, which fills the gap inside a
            // wide rim. That makes 12 + 6 = 18 copies, so an outlined glyph costs 19 quads.
            if (i % 2 == 0) offsets.push_back(d * outline * 0.5f);
        }
    }
    std::vector<UiVertex> tris;
    tris.reserve(quads.size() * 6 * (offsets.size() + 1));
    auto emit = [&](const Quad& q, const Vec2& o, const Color& c) {
        tris.insert(tris.end(), {{q.bl + o, {q.u0, q.v1}, c},
                                 {q.tl + o, {q.u0, q.v0}, c},
                                 {q.tr + o, {q.u1, q.v0}, c},
                                 {q.bl + o, {q.u0, q.v1}, c},
                                 {q.tr + o, {q.u1, q.v0}, c},
                                 {q.br + o, {q.u1, q.v1}, c}});
    };
    // Multiplying by the text's alpha makes the rim fade along with the text.
    const Color rim{style.outlineColor.r, style.outlineColor.g, style.outlineColor.b,
                    style.outlineColor.a * style.color.a};
    for (const Vec2& o : offsets)
        for (const Quad& q : quads) emit(q, o, rim);
    for (const Quad& q : quads) emit(q, Vec2(0), style.color);
    batch.Add(texture, true, clip, tris);
}

}  // namespace df
