/*
 * Checks text from UTF-8 decoding through line layout to pixels. The drawing tests share one
 * overlay, registered once with the offscreen renderer: a test sets its text and style, renders a
 * scene, and measures the pixels that differ from the background. The layout test asks the
 * overlay's drawer for glyph positions without rendering, and the decoding test needs no renderer
 * at all.
 */
#include <memory>

#include <gtest/gtest.h>

#include "gfx/FontLibrary.h"
#include "gfx/GlRenderer.h"
#include "gfx/GlyphAtlas.h"
#include "gfx/TextDrawer.h"
#include "gfx/UiBatch.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

// Draws one text over the scene, as the interface pass does.
class TextOverlay : public OverlayPass {
  public:
    // The atlas is built from fonts and the drawer from the atlas, so these members must stay
    // declared in that order. The result of Init is kept for SetUp to assert, as a constructor
    // cannot use a fatal assertion.
    TextOverlay() : atlas(fonts), drawer(atlas) { ready = batch.Init(); }
    void Draw(int width, int height, RenderStats& stats) override {
        batch.Begin(width, height);
        drawer.Draw(batch, text, style, affine, rectMin, rectMax, {});
        batch.End(stats);
    }
    FontLibrary fonts;
    GlyphAtlas atlas;
    TextDrawer drawer;
    UiBatch batch;
    bool ready = false;
    std::string text;
    TextStyle style;
    Affine2 affine;
    Vec2 rectMin{0}, rectMax{0};
};

struct Ink {
    int count = 0;
    // Starts inverted so that the first pixel found sets both ends; with no ink the maxima stay at
    // -1 and the minima at 1 << 30.
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
};

// Pixels that are not the background, within a rectangle of the picture (y from the bottom).
Ink InkIn(const RgbaImage& image, int x0, int y0, int x1, int y1) {
    // x1 and y1 are excluded, so a strip ending at row 20 does not overlap a rectangle starting
    // there.
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (!Near(PixelAt(image, x, y), RenderScene::kBackground, 20)) {
                ++ink.count;
                ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
            }
    return ink;
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(OffscreenRenderer(), nullptr) << "no offscreen OpenGL context";
        // Only the first test creates and registers the overlay; later ones reuse it with style,
        // transform and rectangle reset below. The text is not reset, so a drawing test must set
        // its own.
        if (!overlay) {
            overlay = std::make_shared<TextOverlay>();
            OffscreenRenderer()->AddOverlayPass(overlay);
        }
        ASSERT_TRUE(overlay->ready);
        overlay->style = {};
        overlay->style.fontSize = 24;
        overlay->style.color = Color::White();
        overlay->affine = {};
        overlay->rectMin = {10, 20};
        overlay->rectMax = {150, 100};
    }
    static void TearDownTestSuite() {
        // The static pointer outlives the suite, so the text is emptied to keep it off scenes
        // rendered by later tests.
        if (overlay) overlay->text.clear();
    }
    static inline std::shared_ptr<TextOverlay> overlay;
};

TEST_F(TextTest, LatinAndChineseGlyphsAreDrawnInsideTheirRectangle) {
    RenderScene scene;
    overlay->text = "Hi 你好";
    const RgbaImage image = *scene.Render();
    const Ink inside = InkIn(image, 10, 20, 150, 100);
    EXPECT_GT(inside.count, 60) << "no text drawn";
    EXPECT_EQ(InkIn(image, 0, 0, RenderScene::kWidth, 20).count +
                  InkIn(image, 150, 0, RenderScene::kWidth, 120).count,
              0);
    // Aligned top-left: the ink hugs the rectangle's top and left edges.
    EXPECT_LT(inside.minX, 20);
    // Rows count from the bottom, so the top edge is at 100.
    EXPECT_GT(inside.maxY, 85);
    // The Chinese characters are there: ink reaches well to the right of "Hi".
    EXPECT_GT(inside.maxX, 75);
    EXPECT_GT(overlay->atlas.Get("", 24, U'你').width, 10);
}

TEST_F(TextTest, AlignmentMovesTheTextWithinTheRectangle) {
    RenderScene scene;
    overlay->text = "OK";
    // 1 on both axes means right and bottom: the ink must come near x = 150 and y = 20.
    overlay->style.alignX = 1;
    overlay->style.alignY = 1;
    const Ink ink = InkIn(*scene.Render(), 0, 0, RenderScene::kWidth, RenderScene::kHeight);
    EXPECT_GT(ink.count, 20);
    EXPECT_GT(ink.maxX, 140);
    EXPECT_LT(ink.minY, 30);
    EXPECT_LT(ink.maxY, 60);
}

TEST_F(TextTest, LongTextWrapsAtSpacesAndChineseAnywhere) {
    TextStyle style;
    style.fontSize = 20;
    // Counts lines from the lowest glyph's y, which grows downwards here: with a line skip of 24,
    // a y of 48 gives 2, plus one for the first line, so 3. The half rounds to the nearest line.
    auto lines = [&](const std::string& text) {
        auto glyphs = overlay->drawer.Layout(text, style, 20, 100, 200);
        float maxY = 0;
        for (const auto& g : glyphs) maxY = std::max(maxY, g.y);
        return static_cast<int>(maxY / static_cast<float>(overlay->atlas.Metrics("", 20).lineSkip) + 0.5f) +
               1;
    };
    EXPECT_EQ(lines("short"), 1);
    EXPECT_EQ(lines("one two three four five six"), 3);
    // There are no spaces in this text, so a second line can only come from a break between
    // characters.
    EXPECT_GE(lines("请选择你想要的口味然后开始"), 2);
    EXPECT_EQ(lines("line\nbreak"), 2);
    style.wrap = false;
    EXPECT_EQ(lines("one two three four five six"), 1);
}

TEST(TextDrawer, DecodesUtf8AndReplacesBrokenBytes) {
    EXPECT_EQ(TextDrawer::Decode("a\xC3\xA9\xE4\xBD\xA0"), U"a\u00E9\u4F60");
    // A three-byte character cut short gives one replacement for each stray byte, not one for the
    // whole sequence.
    EXPECT_EQ(TextDrawer::Decode("\xE4\xBD"), U"\uFFFD\uFFFD");
    // Decoding resumes at the very next byte, so the z survives.
    EXPECT_EQ(TextDrawer::Decode("\xFFz"), U"\uFFFDz");
}

}  // namespace
}  // namespace df::test
