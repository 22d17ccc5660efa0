// The level scene as the window draws it, at fixed moments of a scripted popsicle level. Each check
// compares two pictures of the same moment, one with a piece hidden: the pixels that change must lie
// where the layout or the scene puts that piece and show its colour. A renderer that draws nothing
// changes nothing, so every check fails on it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/input/Script.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/world/GameScene.h"
#include "gfx/GlRenderer.h"
#include "gfx/PngWriter.h"
#include "gfx/SceneWalk.h"
#include "gfx/Screenshot.h"
#include "tests/render/ScriptedLevel.h"

namespace df::test {
namespace {

// The picture size is the scripted level's own, so layout bounds, camera projections and drawn
// pixels can be compared without scaling.
constexpr int kWidth = ScriptedLevel::kWidth, kHeight = ScriptedLevel::kHeight;
// The moments of the script: the mould row is up, the first pour is running, the result has lit its stars.
constexpr double kMouldChoiceAt = 4.9, kPouringAt = 9.0, kResultAt = 27.0;

// Pixels on the picture, bottom-left origin, max exclusive.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    // Clamps each side at zero, since clipping can leave a rectangle inverted and two negative
    // sides would multiply to a positive area.
    int area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
    PixelRect Grown(int by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    // Takes the fraction off each of the four sides, not off the whole: 0.2 of a 100 by 100
    // rectangle leaves the middle 60 by 60.
    PixelRect Shrunk(float fraction) const {
        const int dx = static_cast<int>(static_cast<float>(x1 - x0) * fraction);
        const int dy = static_cast<int>(static_cast<float>(y1 - y0) * fraction);
        return {x0 + dx, y0 + dy, x1 - dx, y1 - dy};
    }
};

// A rectangle wholly off the picture comes out empty or inverted. It then contains no pixel and
// has area 0, which the button and star checks treat as a failure.
PixelRect Clipped(PixelRect r) {
    return {std::max(r.x0, 0), std::max(r.y0, 0), std::min(r.x1, kWidth), std::min(r.y1, kHeight)};
}

PixelRect RectOnScreen(const GameObject& widget) {
    const ScreenRect r = InterfaceLookup::Bounds(widget);
    // Rounds outwards so that partly covered edge pixels belong to the widget: 10.4 to 20.2
    // becomes 10 to 21, with 21 exclusive.
    return Clipped({static_cast<int>(std::floor(r.min.x)), static_cast<int>(std::floor(r.min.y)),
                    static_cast<int>(std::ceil(r.max.x)), static_cast<int>(std::ceil(r.max.y))});
}

// The eight corners of world bounds seen by a camera, as a rectangle of the picture.
PixelRect BoundsOnScreen(const Camera& camera, const Bounds& b) {
    // Starts inverted, so the first corner sets all four limits.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the low or high end of one axis: i = 5 takes the maximum x, the
        // minimum y and the maximum z. All eight corners are needed because perspective can make
        // any of them the outermost.
        const Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                          i & 4 ? b.max().z : b.min().z);
        // Only x and y of the result are used, so the bounds must lie in front of the camera for
        // the rectangle to mean anything.
        const Vec3 p = camera.WorldToScreenPoint(corner);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // Adding one after truncation makes the upper limits exclusive: a right edge at 120.7 gives
    // 121, so pixel 120 still counts.
    return Clipped(
        {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1});
}

// Hue in degrees from 0 up to 360. Greys have no hue and return 0, the same as pure red, so a
// caller has to rule them out by saturation first. For bytes 230, 40, 50 the red branch gives
// about -3, which wraps to about 357.
float Hue(float r, float g, float b) {
    const float mx = std::max({r, g, b}), mn = std::min({r, g, b});
    if (mx - mn < 1e-4f) return 0;
    float h = mx == r ? (g - b) / (mx - mn) : mx == g ? 2 + (b - r) / (mx - mn) : 4 + (r - g) / (mx - mn);
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// The spread between the strongest and weakest channel, relative to the strongest. Black returns 0
// instead of dividing by zero.
float Saturation(float r, float g, float b) {
    const float mx = std::max({r, g, b});
    return mx <= 0 ? 0 : (mx - std::min({r, g, b})) / mx;
}

// A clearly coloured pixel whose hue is within `degrees` of the colour's.
bool InHueOf(const std::uint8_t* p, const Color& colour, float degrees = 25) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    // Near grey, a small change in one channel swings the hue widely, so such pixels never match.
    if (Saturation(r, g, b) < 0.25f) return false;
    const float d = std::fabs(Hue(r, g, b) - Hue(colour.r, colour.g, colour.b));
    // Hue is a circle, so the shorter way round counts: 350 and 5 are 345 apart by subtraction but
    // only 15 degrees in truth.
    return std::min(d, 360 - d) <= degrees;
}

bool Differs(const RgbaImage& a, const RgbaImage& b, int x, int y) {
    const std::uint8_t* p = a.At(x, y);
    const std::uint8_t* q = b.At(x, y);
    // Sums the change over red, green and blue and ignores alpha. A shift of 10 in each channel
    // adds up to 30 and still counts as equal, so slight shading noise does not register.
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 30;
}

// Where the two pictures differ, and what is true of those pixels.
struct Difference {
    int total = 0;
    int inside = 0;               // of them, inside any of the rectangles
    int coloured = 0;             // of them, passing the colour test
    // A pixel in two overlapping rectangles counts for both here but only once in inside, so these
    // may add up to more than inside.
    std::vector<int> insideEach;  // per rectangle
};

// Walks both pictures once and sorts the changed pixels. The colour test reads the picture with
// the piece shown, and it runs on changed pixels wherever they lie, not just on those inside a
// rectangle.
Difference Compare(const RgbaImage& shown, const RgbaImage& hidden, const std::vector<PixelRect>& where,
                   const std::function<bool(const std::uint8_t*)>& colourTest = {}) {
    Difference d;
    // Sized before the early return below, so callers can index it by rectangle even when the
    // pictures do not match in size.
    d.insideEach.assign(where.size(), 0);
    // Pictures of different sizes cannot be compared pixel by pixel. The counts stay zero, as if
    // nothing had been drawn.
    if (shown.width != hidden.width || shown.height != hidden.height) return d;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            if (!Differs(shown, hidden, x, y)) continue;
            ++d.total;
            bool in = false;
            for (std::size_t i = 0; i < where.size(); ++i) {
                if (!where[i].Contains(x, y)) continue;
                ++d.insideEach[i];
                in = true;
            }
            if (in) ++d.inside;
            if (colourTest && colourTest(shown.At(x, y))) ++d.coloured;
        }
    return d;
}

// --- The checks, each on a picture with the piece and one without it ---

// Each button fills most of its own rectangle, and nothing changes far from the buttons.
testing::AssertionResult ButtonsDrawnInTheirRects(const RgbaImage& shown, const RgbaImage& hidden,
                                                  const std::vector<PixelRect>& buttons) {
    std::vector<PixelRect> inner, near;
    for (const PixelRect& r : buttons) {
        // Only the middle 60 percent of each side is judged, so rounded or transparent corners do
        // not count against a button.
        inner.push_back(r.Shrunk(0.2f));
        // Soft shadows and glows may reach a little past the rectangle.
        near.push_back(Clipped(r.Grown(r.x1 - r.x0 > 0 ? (r.x1 - r.x0) / 5 : 0)));
    }
    const Difference core = Compare(shown, hidden, inner);
    for (std::size_t i = 0; i < inner.size(); ++i) {
        const int area = inner[i].area();
        // At least half of the centre must change: a 100 by 100 button has a 60 by 60 centre and
        // needs 1800 of its 3600 pixels. An empty centre fails outright, since otherwise a button
        // off the picture would pass with 0 of 0.
        if (area == 0 || core.insideEach[i] * 2 < area)
            return testing::AssertionFailure() << "button " << i << " changes " << core.insideEach[i]
                                               << " of the " << area << " pixels at its centre";
    }
    const Difference all = Compare(shown, hidden, near);
    // Allows one changed pixel in fifty to lie elsewhere. The division is in integers, so with
    // fewer than 50 changed pixels no stray is allowed.
    if (all.total - all.inside > all.total / 50)
        return testing::AssertionFailure() << (all.total - all.inside) << " of " << all.total
                                           << " changed pixels lie away from the buttons";
    return testing::AssertionSuccess();
}

// The liquid's pixels: enough of them, in its colour, inside the mould's outline.
testing::AssertionResult LiquidInItsColourInTheMould(const RgbaImage& shown, const RgbaImage& hidden,
                                                     const PixelRect& mould, const Color& colour) {
    const Difference d =
        Compare(shown, hidden, {mould}, [&](const std::uint8_t* p) { return InHueOf(p, colour); });
    // A floor on the count comes first, so the two ratios below are not decided by a handful of
    // pixels.
    if (d.total < 400)
        return testing::AssertionFailure() << "the liquid changes only " << d.total << " pixels";
    // Nine in ten must lie in the mould's rectangle, which leaves room for liquid still falling
    // from above it.
    if (d.inside * 10 < d.total * 9)
        return testing::AssertionFailure()
               << d.inside << " of the liquid's " << d.total << " pixels lie inside the mould";
    // The share is looser than the one for position, because lighting and blending can push part
    // of the liquid out of its hue.
    if (d.coloured * 10 < d.total * 7)
        return testing::AssertionFailure()
               << d.coloured << " of the liquid's " << d.total << " pixels have its colour";
    return testing::AssertionSuccess();
}

// A camera's picture shows up inside the raw image that names its texture, and nowhere else.
testing::AssertionResult CameraPictureInItsRawImage(const RgbaImage& shown, const RgbaImage& hidden,
                                                    const PixelRect& raw) {
    const Difference d = Compare(shown, hidden, {raw});
    // A fiftieth of the raw image is enough, 200 pixels of a 100 by 100 one, as the subject need
    // not fill its camera's view.
    if (d.inside * 50 < raw.area())
        return testing::AssertionFailure() << "the camera's subject covers " << d.inside
                                           << " of the raw image's " << raw.area() << " pixels";
    // No stray pixel is allowed here: the camera draws into a texture, so its subject can reach
    // the picture only through an image showing that texture.
    if (d.total != d.inside)
        return testing::AssertionFailure()
               << (d.total - d.inside) << " changed pixels lie outside the raw image";
    return testing::AssertionSuccess();
}

// Each lit star fills its rectangle in the star's colour.
testing::AssertionResult StarsLitInTheirRects(const RgbaImage& shown, const RgbaImage& hidden,
                                              const std::vector<PixelRect>& stars, const Color& colour) {
    std::vector<PixelRect> inner;
    // Cuts deeper than for buttons, to the middle 40 percent of each side, because a star leaves
    // much of its rectangle's border empty.
    for (const PixelRect& r : stars) inner.push_back(r.Shrunk(0.3f));
    const Difference d =
        Compare(shown, hidden, inner, [&](const std::uint8_t* p) { return InHueOf(p, colour, 15); });
    for (std::size_t i = 0; i < inner.size(); ++i)
        if (inner[i].area() == 0 || d.insideEach[i] * 2 < inner[i].area())
            return testing::AssertionFailure() << "star " << i << " changes " << d.insideEach[i] << " of the "
                                               << inner[i].area() << " pixels at its centre";
    // Reached only when each star has changed half of its centre. Four coloured pixels are then
    // required for every five changed ones inside the centres.
    if (d.coloured * 10 < d.inside * 8)
        return testing::AssertionFailure()
               << d.coloured << " of the stars' " << d.inside << " pixels have the star's colour";
    return testing::AssertionSuccess();
}

// --- The level ---

// One run of the scripted level shared by the tests, which visit its moments in order.
class LevelRender : public testing::Test {
  protected:
    // The tests share this one run, and gtest by default runs them in the order they are defined,
    // so their moments go up: 4.9, 9, 9 and 27 seconds. A new test belongs at its place in time,
    // and it must leave the level as it found it.
    static void SetUpTestSuite() {
        level_ = std::make_unique<ScriptedLevel>(SessionOptions{}, "popsicle_level.txt");
    }
    // Ends the level at a known point instead of during static destruction, whose order across
    // source files the language leaves open.
    static void TearDownTestSuite() { level_.reset(); }

    // The picture with the piece, then with it hidden and shown again by the two calls.
    static std::pair<RgbaImage, RgbaImage> DrawWithAndWithout(const std::function<void()>& hide,
                                                              const std::function<void()>& show) {
        // The script is not played on between the two draws, so the hidden piece should be the
        // only difference. The piece is shown again before returning, because later tests go on
        // with the same level.
        RgbaImage shown = level_->Draw();
        hide();
        RgbaImage hidden = level_->Draw();
        show();
        return {std::move(shown), std::move(hidden)};
    }

    // Matches by the name the renderer gives the camera's target, which also covers a camera that
    // has no name of its own set. Returns null for a null camera or when no active object shows
    // that target.
    static const RawImage* RawImageShowing(const Camera* camera) {
        if (!camera) return nullptr;
        const std::string name = GlRenderer::TargetName(*camera);
        const RawImage* found = nullptr;
        ForEachActiveObject([&](const GameObject& go) {
            // The walk has no early exit, so the check on found keeps the first match from being
            // replaced by a later one.
            if (auto* raw = go.GetComponent<RawImage>(); raw && !found && raw->texture == name) found = raw;
        });
        return found;
    }

    static std::unique_ptr<ScriptedLevel> level_;
};

std::unique_ptr<ScriptedLevel> LevelRender::level_;

TEST_F(LevelRender, AtTheMouldChoiceTheRowButtonsAreDrawnWhereTheLayoutPutsThem) {
    ASSERT_TRUE(level_->PlayTo(kMouldChoiceAt));
    // Checking the phase first makes a shift in the script's timing fail here, with a clear cause,
    // instead of as a puzzling pixel count.
    ASSERT_EQ(GameSession::Phase(), "GamePhase_ChooseModel");
    GameObject* row = InterfaceLookup::Find("ModelButtons");
    ASSERT_NE(row, nullptr);
    std::vector<GameObject*> buttons;
    std::vector<PixelRect> rects;
    for (Transform* child : row->transform().children()) {
        if (!child->gameObject()->activeInHierarchy()) continue;
        ASSERT_TRUE(InterfaceLookup::IsReadyForClick(*child->gameObject())) << child->gameObject()->name();
        buttons.push_back(child->gameObject());
        // Measured while the buttons are still active, before the draw that hides them.
        rects.push_back(RectOnScreen(*child->gameObject()));
    }
    ASSERT_EQ(buttons.size(), 3u);
    auto [shown, hidden] = DrawWithAndWithout(
        [&] {
            for (GameObject* b : buttons) b->SetActive(false);
        },
        [&] {
            for (GameObject* b : buttons) b->SetActive(true);
        });
    EXPECT_TRUE(ButtonsDrawnInTheirRects(shown, hidden, rects));
}

TEST_F(LevelRender, WhilePouringTheLiquidShowsInItsColourInsideTheMould) {
    ASSERT_TRUE(level_->PlayTo(kPouringAt));
    ASSERT_EQ(GameSession::Phase(), "GamePhase_PourWater");
    GameManager* gm = GameSession::Level();
    ASSERT_TRUE(gm && gm->os && gm->mainCamera);
    // Must hold before the emitter of actor 0 is asked for below.
    ASSERT_FALSE(gm->os->actors().empty());
    FluidEmitter* emitter = gm->os->ActorEmitter(0);
    ASSERT_NE(emitter, nullptr);
    auto* particles = emitter->GetComponent<FluidParticleRenderer>();
    ASSERT_NE(particles, nullptr);
    ASSERT_TRUE(GameScene::instance && GameScene::instance->mould);
    Bounds mould{};
    bool any = false;
    for (auto* r : GameScene::instance->mould->GetComponentsInChildren<MeshRenderer>()) {
        const Bounds b = r->bounds();
        // Starts from the first renderer's box. Growing the default box instead would stretch the
        // union to take in wherever that box lies.
        if (!any) mould = b;
        mould.Encapsulate(b.min());
        mould.Encapsulate(b.max());
        any = true;
    }
    ASSERT_TRUE(any) << "the mould has no renderer";
    // Switches off only the drawing of the particles; the emitter and its fluid stay as they are,
    // so the level can play on afterwards.
    auto [shown, hidden] =
        DrawWithAndWithout([&] { particles->SetEnabled(false); }, [&] { particles->SetEnabled(true); });
    EXPECT_TRUE(LiquidInItsColourInTheMould(shown, hidden, BoundsOnScreen(*gm->mainCamera, mould),
                                            particles->particleColor));
}

TEST_F(LevelRender, WhilePouringTheTargetCamerasPictureFillsThePanelsTargetPicture) {
    ASSERT_TRUE(level_->PlayTo(kPouringAt));
    GameManager* gm = GameSession::Level();
    ASSERT_TRUE(gm && gm->targetFoodCamera);
    const RawImage* raw = RawImageShowing(gm->targetFoodCamera);
    ASSERT_NE(raw, nullptr) << "no shown raw image of " << GlRenderer::TargetName(*gm->targetFoodCamera);
    Camera* camera = gm->targetFoodCamera;
    // An empty mask keeps the camera running but leaves it no objects to draw. Its background
    // still fills the target, so the pictures differ only where the subject was. The old mask is
    // kept so it can be put back exactly.
    const unsigned mask = camera->cullingMask;
    auto [shown, hidden] =
        DrawWithAndWithout([&] { camera->cullingMask = 0; }, [&] { camera->cullingMask = mask; });
    EXPECT_TRUE(CameraPictureInItsRawImage(shown, hidden, RectOnScreen(*raw->gameObject())));
}

TEST_F(LevelRender, AtTheResultTheEarnedStarsAreLitAndTheFoodCamerasPictureIsShown) {
    ASSERT_TRUE(level_->PlayTo(kResultAt));
    const int stars = Store::Get().GetInt(G::GAME_RESULT_STAR, 0);
    // Fixes the count before the loop below, which expects all three lit stars to be active.
    ASSERT_EQ(stars, 3) << "the script plays a three-star level";
    std::vector<GameObject*> lit;
    std::vector<PixelRect> rects;
    Color starColour = Color::White();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = InterfaceLookup::Find("resultStarLit" + std::to_string(i));
        ASSERT_NE(star, nullptr) << "resultStarLit" << i;
        ASSERT_TRUE(star->activeInHierarchy()) << "star " << i << " is not lit";
        lit.push_back(star);
        rects.push_back(RectOnScreen(*star));
        const Image* image = star->GetComponent<Image>();
        ASSERT_TRUE(image && image->sprite && image->sprite->texture);
        const Rect uv = image->sprite->uvRect();
        // Samples the middle of the sprite's own part of the texture, as the sprite may be one
        // piece of a larger sheet: x 0.25 with width 0.5 is read at 0.5.
        const Color texel =
            image->sprite->texture->GetPixelBilinear(uv.x + uv.width * 0.5f, uv.y + uv.height * 0.5f);
        // The tint multiplies the texel, as it does on screen. The value is overwritten on each
        // pass, so the last star's colour stands for all three.
        starColour = Color(texel.r * image->color.r, texel.g * image->color.g, texel.b * image->color.b, 1);
    }
    auto [shown, hidden] = DrawWithAndWithout(
        [&] {
            for (GameObject* s : lit) s->SetActive(false);
        },
        [&] {
            for (GameObject* s : lit) s->SetActive(true);
        });
    EXPECT_TRUE(StarsLitInTheirRects(shown, hidden, rects, starColour));

    GameManager* gm = GameSession::Level();
    ASSERT_TRUE(gm && gm->foodCamera);
    const RawImage* raw = RawImageShowing(gm->foodCamera);
    ASSERT_NE(raw, nullptr) << "no shown raw image of " << GlRenderer::TargetName(*gm->foodCamera);
    Camera* camera = gm->foodCamera;
    const unsigned mask = camera->cullingMask;
    // The stars are visible again by now and appear in both pictures, so they cancel out.
    auto [food, empty] =
        DrawWithAndWithout([&] { camera->cullingMask = 0; }, [&] { camera->cullingMask = mask; });
    EXPECT_TRUE(CameraPictureInItsRawImage(food, empty, RectOnScreen(*raw->gameObject())));
}

// A frame of the level never draws more than the budget, at any second of it.
TEST_F(LevelRender, EverySecondOfTheLevelStaysWithinTheFrameBudget) {
    ExpectEverySecondWithinTheFrameBudget(*level_, kResultAt);
}

// What a renderer that draws nothing gives: the same blank picture with and without every piece.
TEST(LevelRenderChecks, ABlankPictureFailsEveryCheck) {
    RgbaImage blank;
    blank.width = kWidth;
    blank.height = kHeight;
    blank.pixels.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    const PixelRect box{100, 100, 200, 200};
    // With nothing changed, the button check finds 0 of the 3600 pixels at the box's centre, and
    // the liquid check below stops at its floor of 400.
    EXPECT_FALSE(ButtonsDrawnInTheirRects(blank, blank, {box}));
    EXPECT_FALSE(LiquidInItsColourInTheMould(blank, blank, box, Color(0.9f, 0.2f, 0.3f, 1)));
    EXPECT_FALSE(CameraPictureInItsRawImage(blank, blank, box));
    EXPECT_FALSE(StarsLitInTheirRects(blank, blank, {box}, Color(1, 0.8f, 0.2f, 1)));
}

// A piece drawn in the wrong place or colour fails too: a red square beside the rectangle it should fill.
TEST(LevelRenderChecks, APieceOutOfPlaceOrOffColourFails) {
    RgbaImage blank;
    blank.width = kWidth;
    blank.height = kHeight;
    blank.pixels.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 255);
    RgbaImage drawn = blank;
    for (int y = 300; y < 400; ++y)
        for (int x = 300; x < 400; ++x) {
            // Rows are stored from the top while the rectangles count from the bottom, so y = 300
            // lands in row kHeight - 301.
            std::uint8_t* p = &drawn.pixels[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4];
            p[0] = 230, p[1] = 40, p[2] = 50;
        }
    // The two rectangles stay apart even after the button check grows the second by a fifth of its
    // width, to 80 through 220.
    const PixelRect there{300, 300, 400, 400}, elsewhere{100, 100, 200, 200};
    EXPECT_TRUE(ButtonsDrawnInTheirRects(drawn, blank, {there}));
    EXPECT_FALSE(ButtonsDrawnInTheirRects(drawn, blank, {elsewhere}));
    EXPECT_TRUE(LiquidInItsColourInTheMould(drawn, blank, there, Color(0.9f, 0.15f, 0.2f, 1)));
    // The square's hue is about 357 and this blue's about 223, far beyond the 25 degrees allowed,
    // so only the colour can fail here.
    EXPECT_FALSE(LiquidInItsColourInTheMould(drawn, blank, there, Color(0.2f, 0.4f, 0.9f, 1)));
    EXPECT_FALSE(CameraPictureInItsRawImage(drawn, blank, elsewhere));
    // The place is right, but the yellow has hue 45, some 48 degrees from the square's, and the
    // star check allows 15.
    EXPECT_FALSE(StarsLitInTheirRects(drawn, blank, {there}, Color(1, 0.8f, 0.2f, 1)));
}

}  // namespace
}  // namespace df::test
