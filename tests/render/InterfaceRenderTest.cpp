/*
 * Draws small hand-built canvases through RenderScene and compares chosen pixels of the picture
 * with the colours the layout should put there. A test creates its widgets through Add, sets their
 * properties, and then calls Picture, which renders the finished state. Sample points lie some
 * pixels away from widget edges, so rounding at a border does not decide a result. Textures and
 * cameras reach raw images by name, and those names live in state shared beyond a single test.
 */
#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/render/RenderScene.h"

namespace df::test {
namespace {

const Color kOrange{0.95f, 0.55f, 0.1f, 1.0f};
const Color kMint{0.3f, 0.9f, 0.7f, 1.0f};

// A canvas whose reference is the picture itself, so interface units are pixels.
class InterfaceRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene = std::make_unique<RenderScene>();
        GameObject* go = GameObject::Create("Canvas");
        canvas = go->AddComponent<Canvas>();
        canvas->referenceResolution = {RenderScene::kWidth, RenderScene::kHeight};
    }
    // Resources is reached through static calls, so a texture registered by name would outlive its
    // test and could be found by the next one.
    void TearDown() override { Resources::Clear(); }

    // Turns a centre in picture pixels into an offset from the middle of the parent by subtracting
    // half the picture size. With a parent given, the centre is still a picture position only
    // while that parent sits in the middle of the canvas.
    template <class T>
    T* Add(const char* name, Vec2 centre, Vec2 size, Transform* parent = nullptr) {
        GameObject* go = CreateUIObject(name, parent ? parent : &canvas->transform(), size);
        RectOf(*go)->SetAnchoredPosition(centre - Vec2(RenderScene::kWidth, RenderScene::kHeight) * 0.5f);
        return go->AddComponent<T>();
    }
    // Uses EXPECT because gtest's ASSERT macros return void and cannot stand in a function with a
    // result. Without a context the failure is recorded and the caller gets an empty image.
    RgbaImage Picture() {
        auto image = scene->Render();
        EXPECT_TRUE(image.has_value()) << "no offscreen OpenGL context";
        return image.value_or(RgbaImage{});
    }

    std::unique_ptr<RenderScene> scene;
    Canvas* canvas = nullptr;
};

TEST_F(InterfaceRenderTest, ImagesDrawInTheirRectanglesInSiblingOrder) {
    Add<Image>("Under", {50, 60}, {40, 40})->color = kOrange;
    Add<Image>("Over", {70, 60}, {40, 40})->color = kMint;  // later sibling, drawn on top
    const RgbaImage p = Picture();
    // Under spans x 30 to 70 and Over 50 to 90, so x 35 is Under alone and x 60 lies in the
    // overlap, where the order decides.
    EXPECT_TRUE(Near(PixelAt(p, 35, 60), kOrange)) << Describe(PixelAt(p, 35, 60));
    EXPECT_TRUE(Near(PixelAt(p, 60, 60), kMint)) << Describe(PixelAt(p, 60, 60));
    EXPECT_TRUE(Near(PixelAt(p, 120, 60), RenderScene::kBackground));
    EXPECT_TRUE(Near(PixelAt(p, 50, 100), RenderScene::kBackground));
}

TEST_F(InterfaceRenderTest, AFilledImageShowsOnlyItsFilledPart) {
    Image* bar = Add<Image>("Bar", {80, 60}, {100, 20});
    bar->color = kOrange;
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = static_cast<int>(OriginHorizontal::Right);
    bar->SetFillAmount(0.3f);
    const RgbaImage p = Picture();
    EXPECT_TRUE(Near(PixelAt(p, 125, 60), kOrange));  // the right 30 % of 30..130
    // The fill covers x 100 to 130, so 95 is just short of it. The point at 40 would be lit if the
    // fill began at the left.
    EXPECT_TRUE(Near(PixelAt(p, 95, 60), RenderScene::kBackground));
    EXPECT_TRUE(Near(PixelAt(p, 40, 60), RenderScene::kBackground));
}

TEST_F(InterfaceRenderTest, ACanvasGroupFadesItsWholeSubtree) {
    GameObject* panel = CreateUIObject("Panel", &canvas->transform(), {160, 120});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Add<Image>("Box", {80, 60}, {40, 40}, &panel->transform())->color = Color::White();
    const Rgb p = PixelAt(Picture(), 80, 60);
    // The box itself is opaque white, so the halfway colour can come only from the panel's alpha.
    const Color half = Lerp(RenderScene::kBackground, Color::White(), 0.5f);
    EXPECT_TRUE(Near(p, half, 8)) << Describe(p);
}

TEST_F(InterfaceRenderTest, AMaskClipsItsChildren) {
    GameObject* window = CreateUIObject("Viewport", &canvas->transform(), {40, 40});
    window->AddComponent<Image>()->color = kMint;
    window->AddComponent<Mask>()->showMaskGraphic = false;
    Add<Image>("Content", {80, 60}, {120, 20}, &window->transform())->color = kOrange;
    const RgbaImage p = Picture();
    EXPECT_TRUE(Near(PixelAt(p, 80, 60), kOrange));
    // The viewport spans x 60 to 100, so the content at x 30 is cut off.
    EXPECT_TRUE(Near(PixelAt(p, 30, 60), RenderScene::kBackground)) << Describe(PixelAt(p, 30, 60));
    EXPECT_TRUE(Near(PixelAt(p, 80, 75), RenderScene::kBackground));  // the hidden mask graphic
}

TEST_F(InterfaceRenderTest, ARawImageShowsItsUvRectangleOfATexture) {
    auto texture = std::make_shared<Texture2D>(2, 1);
    // Bilinear filtering would mix some orange into the sampled pixel, which lies left of the mint
    // texel's centre.
    texture->filterMode = FilterMode::Point;
    texture->SetPixel(0, 0, kOrange);
    texture->SetPixel(1, 0, kMint);
    texture->Apply();
    Resources::Add<Texture2D>("LuckPrefab/CoinAtlas", texture);
    RawImage* raw = Add<RawImage>("Coin", {80, 60}, {40, 40});
    raw->texture = "LuckPrefab/CoinAtlas";
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    // The image spans x 60 to 100. At x 70 the right half of the texture gives mint, while the
    // whole texture would give orange there.
    const Rgb p = PixelAt(Picture(), 70, 60);
    EXPECT_TRUE(Near(p, kMint)) << Describe(p);
}

TEST_F(InterfaceRenderTest, ARawImageShowsWhatACameraDrewIntoItsRenderTexture) {
    scene->AddCube({0, 0, 5}, kOrange, 1.5f)->SetLayer(20);
    // The two masks are complementary, so the cube can reach the picture only through the raw
    // image.
    scene->camera->cullingMask = ~(1u << 20);
    GameObject* food = GameObject::Create("foodCamera");
    auto* camera = food->AddComponent<Camera>();
    camera->cullingMask = 1u << 20;
    camera->backgroundColor = kMint;
    auto target = std::make_shared<RenderTexture>(64, 64);
    target->name = "FoodTexture";
    camera->SetTargetTexture(target);
    Add<RawImage>("targetFoodBg", {40, 60}, {60, 60})->texture = "FoodTexture";
    const RgbaImage p = Picture();
    EXPECT_TRUE(Near(PixelAt(p, 40, 60), kOrange)) << Describe(PixelAt(p, 40, 60));
    // Four pixels in from the corner of the raw image, past the cube, the food camera's own
    // background shows.
    EXPECT_TRUE(Near(PixelAt(p, 14, 34), kMint)) << Describe(PixelAt(p, 14, 34));
    // The main camera does not see the cube's layer.
    EXPECT_TRUE(Near(PixelAt(p, 80, 60), RenderScene::kBackground));
}

TEST_F(InterfaceRenderTest, ACameraThatOnlyNamesItsTextureStillDrawsOffTheScreen) {
    GameObject* target = GameObject::Create("targetFoodCamera");
    auto* camera = target->AddComponent<Camera>();
    camera->depth = 5;  // would cover the main camera's picture if it drew to the screen
    camera->backgroundColor = kOrange;
    // No RenderTexture is made here: the name and the size are all the renderer gets to set up a
    // target.
    camera->targetTexture = "TargetFood";
    camera->targetWidth = camera->targetHeight = 32;
    Add<RawImage>("targetFoodBg", {120, 60}, {30, 30})->texture = "TargetFood";
    const RgbaImage p = Picture();
    EXPECT_TRUE(Near(PixelAt(p, 120, 60), kOrange)) << Describe(PixelAt(p, 120, 60));
    EXPECT_TRUE(Near(PixelAt(p, 40, 60), RenderScene::kBackground)) << Describe(PixelAt(p, 40, 60));
}

TEST_F(InterfaceRenderTest, ATextIsDrawnInItsRectangle) {
    Text* text = Add<Text>("levelText", {80, 60}, {150, 40});
    text->text = "Level 12 关卡";
    text->fontSize = 22;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
    const RgbaImage p = Picture();
    int ink = 0, outside = 0;
    for (int y = 0; y < RenderScene::kHeight; ++y)
        for (int x = 0; x < RenderScene::kWidth; ++x) {
            // The wide tolerance counts nearly white pixels as ink and leaves out the dim edges of
            // glyphs.
            const bool lit = Near(PixelAt(p, x, y), Color::White(), 40);
            // Centre 80, 60 and size 150 by 40 give x 5 to 155 and y 40 to 80.
            const bool inRect = x >= 5 && x < 155 && y >= 40 && y < 80;
            (inRect ? ink : outside) += lit ? 1 : 0;
        }
    EXPECT_GT(ink, 50);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace df::test
