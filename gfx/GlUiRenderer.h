#pragma once
// The interface on top of the cameras' pictures: every canvas's draw list, bottom first, with its
// masks' clips and canvas-group alpha: images (tinted, filled in any of the fill modes), raw images
// (textures or a camera's render texture, with their uv rectangle) and texts.

#include <memory>
#include <vector>

#include "engine/ui/CanvasWalker.h"
#include "gfx/FontLibrary.h"
#include "gfx/GlyphAtlas.h"
#include "gfx/ScenePass.h"
#include "gfx/TextDrawer.h"
#include "gfx/UiBatch.h"

namespace df {

class GlRenderer;
class Image;
class RawImage;
class Text;

class GlUiRenderer : public OverlayPass {
  public:
    explicit GlUiRenderer(GlRenderer& renderer) : renderer_(renderer), atlas_(fonts_), text_(atlas_) {}
    bool Init() { return batch_.Init(); }
    void Draw(int width, int height, RenderStats& stats) override;

    FontLibrary& fonts() { return fonts_; }
    GlyphAtlas& atlas() { return atlas_; }

  private:
    void DrawImage(const Image& image, const UIDrawItem& item, const Color& color, const UiClip& clip);
    void DrawRawImage(const RawImage& image, const UIDrawItem& item, const Color& color, const UiClip& clip);
    void DrawText(const Text& text, const UIDrawItem& item, const Color& color, const UiClip& clip);
    unsigned RawImageTexture(const RawImage& image);

    GlRenderer& renderer_;
    FontLibrary fonts_;
    GlyphAtlas atlas_;
    TextDrawer text_;
    UiBatch batch_;
    std::vector<UIDrawItem> items_;
    int width_ = 0, height_ = 0;
};

}  // namespace df
