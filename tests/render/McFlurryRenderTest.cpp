// The first McFlurry level as the window draws it, at fixed moments of its script: the McFlurry that
// grows while it is stirred is drawn where the scene puts it, and no second of the level draws more
// than the frame budget.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/level/GameManager.h"
#include "gfx/GlRenderer.h"
#include "gfx/Screenshot.h"
#include "tests/render/ScriptedLevel.h"

namespace df::test {
namespace {

constexpr double kPourAt = 7.5, kStirringAt = 18.6, kResultAt = 38.0;

class McFlurryRender : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        SessionOptions options;
        options.level = 21;
        level_ = std::make_unique<ScriptedLevel>(options, "mcflurry_level.txt");
    }
    static void TearDownTestSuite() { level_.reset(); }

    static std::unique_ptr<ScriptedLevel> level_;
};

std::unique_ptr<ScriptedLevel> McFlurryRender::level_;

// The pour's camera sees past the close-up plane's far edge: the plane, lit, and the bare background
// beyond it must be one colour, or a band of another colour runs over the top of the scene.
TEST_F(McFlurryRender, WhilePouringThePlaneAndTheBackgroundBeyondItAreOneColour) {
    ASSERT_TRUE(level_->PlayTo(kPourAt));
    ASSERT_EQ(GameSession::Phase(), "GamePhase_PourWater");
    const RgbaImage picture = level_->Draw();
    ASSERT_FALSE(picture.pixels.empty());
    auto at = [&](int x, int y) {
        return &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
    };
    // Rows from the top: the background at the top edge, the plane at the left of the machine.
    const std::uint8_t* sky = at(picture.width / 2, 2);
    const std::uint8_t* plane = at(picture.width / 10, picture.height * 45 / 100);
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(sky[c], plane[c], 4) << "channel " << c;
}

TEST_F(McFlurryRender, WhileStirredTheMcFlurryIsDrawnInTheCupWhereTheSceneHasIt) {
    ASSERT_TRUE(level_->PlayTo(kStirringAt));
    ASSERT_EQ(GameSession::Phase(), "GamePhase_McShaking");
    GameManager* gm = GameManager::instance;
    ASSERT_TRUE(gm && gm->curMcFlurry);
    GameObject& flurry = *gm->curMcFlurry;
    const RgbaImage shown = level_->Draw();
    flurry.SetActive(false);
    const RgbaImage hidden = level_->Draw();
    flurry.SetActive(true);
    ASSERT_EQ(shown.pixels.size(), hidden.pixels.size());
    ASSERT_FALSE(shown.pixels.empty());

    // Where the model's bounds fall on the picture (screen pixels at the picture's own size).
    const Bounds b = flurry.GetComponent<Renderer>()->bounds();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                          i & 4 ? b.max().z : b.min().z);
        const Vec3 s = gm->mainCamera->WorldToScreenPoint(corner);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x), y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    const float scale = static_cast<float>(shown.width) / static_cast<float>(Screen::width());
    int inside = 0, outside = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * shown.width + x) * 4;
            bool changed = false;
            for (int c = 0; c < 3; ++c) changed |= std::abs(shown.pixels[at + c] - hidden.pixels[at + c]) > 8;
            if (!changed) continue;
            // Rows of the picture run from the top; screen points from the bottom.
            const float sx = static_cast<float>(x) / scale, sy = static_cast<float>(shown.height - 1 - y) / scale;
            const bool in = sx >= x0 - 8 && sx <= x1 + 8 && sy >= y0 - 8 && sy <= y1 + 8;
            (in ? inside : outside) += 1;
        }
    }
    EXPECT_GT(inside, 2000) << "the McFlurry covers a good part of the cup's picture";
    EXPECT_LT(outside, inside / 50) << "nothing else changes with it";
}

TEST_F(McFlurryRender, EverySecondOfTheLevelStaysWithinTheFrameBudget) {
    ExpectEverySecondWithinTheFrameBudget(*level_, kResultAt);
}

}  // namespace
}  // namespace df::test
