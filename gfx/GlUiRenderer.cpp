/*
 * Turns the canvases' draw lists into triangles and quads in one UiBatch. Draw refreshes each root
 * canvas, gathers its items into items_, then works out a colour and a screen clip per item and
 * hands it to the method for its kind of graphic. Images and raw images take their textures from
 * the GlRenderer's cache or render targets, while texts go through the TextDrawer, which adds to
 * the same batch. Items are added in list order between Begin and End, so later ones come on top.
 */
#include "gfx/GlUiRenderer.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "gfx/GlRenderer.h"

namespace df {
namespace {

Affine2 ToAffine(const ScreenAffine& a) {
    return {Vec2(a.t), Vec2(a.m[0]), Vec2(a.m[1])};
}

// A mask's rectangle on screen; none (width 0) when nothing clips.
UiClip ToClip(const ScreenRect& r, int width, int height) {
    // Only a rectangle open on all four sides counts as no clip. One open side is just clamped to
    // the screen: on 1920 x 1080, (-50, 100) to (300, 2000) becomes x 0, y 100, width 300, height
    // 980.
    if (r.min.x <= -1e29f && r.min.y <= -1e29f && r.max.x >= 1e29f && r.max.y >= 1e29f) return {};
    const float x0 = std::clamp(r.min.x, 0.0f, static_cast<float>(width));
    const float y0 = std::clamp(r.min.y, 0.0f, static_cast<float>(height));
    const float x1 = std::clamp(r.max.x, 0.0f, static_cast<float>(width));
    const float y1 = std::clamp(r.max.y, 0.0f, static_cast<float>(height));
    // A clip with no area hides everything; a 1 x 1 px clip off screen does that.
    if (x1 <= x0 || y1 <= y0) return {-10, -10, 1, 1};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Reads the anchor as a cell of a 3 x 3 grid, row by row: value 5 gives column 2 and row 1, so x =
// 1 and y = 0.5. This relies on the order of the enum's values.
void TextAlignment(TextAnchor a, float& x, float& y) {
    const int i = static_cast<int>(a);
    x = static_cast<float>(i % 3) * 0.5f;
    y = static_cast<float>(i / 3) * 0.5f;
}

}  // namespace

void GlUiRenderer::Draw(int width, int height, RenderStats& stats) {
    width_ = width;
    height_ = height;
    items_.clear();
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        canvas->Refresh();
        CanvasWalker::CollectDrawList(*canvas, items_);
    }
    if (items_.empty()) return;
    batch_.Begin(width, height);
    for (const UIDrawItem& item : items_) {
        if (item.alpha <= 0.0f || !item.graphic) continue;
        const Color base = item.graphic->color;
        // The alpha comes from the item, not from base.a; only red, green and blue are taken from
        // the graphic's colour.
        const Color color{base.r * item.tint.r, base.g * item.tint.g, base.b * item.tint.b,
                          item.alpha * item.tint.a};
        const UiClip clip = ToClip(item.clip, width, height);
        if (auto* image = dynamic_cast<const Image*>(item.graphic))
            DrawImage(*image, item, color, clip);
        else if (auto* raw = dynamic_cast<const RawImage*>(item.graphic))
            DrawRawImage(*raw, item, color, clip);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic))
            DrawText(*text, item, color, clip);
    }
    batch_.End(stats);
}

void GlUiRenderer::DrawImage(const Image& image, const UIDrawItem& item, const Color& color,
                             const UiClip& clip) {
    const std::vector<Vec2> fan = image.VisibleRegion();
    if (fan.size() < 3) return;
    std::shared_ptr<Texture2D> texture = image.sprite ? image.sprite->texture : nullptr;
    const Rect uv = image.sprite && texture ? image.sprite->uvRect() : Rect{0, 0, 1, 1};
    const Vec2 size = item.rectMax - item.rectMin;
    // The vertex lambda divides by this size, so a flat rectangle must leave here.
    if (size.x == 0 || size.y == 0) return;
    // The uv follows the point's place in the whole rectangle, so a partly filled image shows the
    // matching part of its sprite, not a squeezed one. With uv.x 0.25 and uv.width 0.5, a point a
    // quarter of the way across samples at 0.375.
    auto vertex = [&](const Vec2& p) {
        const Vec2 t = (p - item.rectMin) / size;
        return UiVertex{item.affine.Apply(p), {uv.x + t.x * uv.width, uv.y + t.y * uv.height}, color};
    };
    std::vector<UiVertex> tris;
    tris.reserve((fan.size() - 2) * 3);
    // Triangles fan out from the first point: 5 points give 3 triangles, 9 vertices. The region
    // therefore has to be in outline order.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        tris.push_back(vertex(fan[0]));
        tris.push_back(vertex(fan[i]));
        tris.push_back(vertex(fan[i + 1]));
    }
    // Without a sprite or texture the pointer is null and Get answers with the white texture, so
    // the image is drawn in its plain colour.
    batch_.Add(renderer_.textures().Get(texture), false, clip, tris);
}

unsigned GlUiRenderer::RawImageTexture(const RawImage& image) {
    if (image.texture.empty()) return renderer_.textures().white();
    // A camera's render texture first: the target pictures of the panel and the result.
    if (unsigned t = renderer_.RenderTargetTexture(image.texture)) return t;
    return renderer_.textures().Get(Resources::Load<Texture2D>(image.texture));
}

void GlUiRenderer::DrawRawImage(const RawImage& image, const UIDrawItem& item, const Color& color,
                                const UiClip& clip) {
    // Corners and uvs run in the same order, min, left at max y, max, right at min y; change both
    // together. In uvRect, z and w are width and height, not a far corner.
    const Vec2 corners[4] = {
        item.affine.Apply(item.rectMin), item.affine.Apply({item.rectMin.x, item.rectMax.y}),
        item.affine.Apply(item.rectMax), item.affine.Apply({item.rectMax.x, item.rectMin.y})};
    const Vec4 r = image.uvRect;
    const Vec2 uvs[4] = {{r.x, r.y}, {r.x, r.y + r.w}, {r.x + r.z, r.y + r.w}, {r.x + r.z, r.y}};
    batch_.Quad(RawImageTexture(image), false, clip, corners, uvs, color);
}

void GlUiRenderer::DrawText(const Text& text, const UIDrawItem& item, const Color& color,
                            const UiClip& clip) {
    TextStyle style;
    style.font = text.font;
    style.fontSize = static_cast<float>(text.fontSize);
    style.lineSpacing = text.lineSpacing;
    style.color = color;
    style.outlineWidth = text.outlineWidth;
    style.outlineColor = text.outlineColor;
    TextAlignment(text.alignment, style.alignX, style.alignY);
    text_.Draw(batch_, text.text, style, ToAffine(item.affine), item.rectMin, item.rectMax, clip);
}

}  // namespace df
