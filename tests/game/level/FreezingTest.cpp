#include <gtest/gtest.h>

#include "FreezeTestKit.h"
#include "engine/core/Time.h"
#include "game/world/Guest.h"

namespace df::testing {
namespace {

using FreezingTest = FreezeLevelTest;

TEST_F(FreezingTest, ClosingTwiceClosesOnceAndTheStickBringsTheFreeze) {
    LoadLevel();
    gm->curAddSeasonCount = 12;  // the topping step scattered twelve times
    gm->CloseMould();
    EXPECT_EQ(gm->gp, GamePhase::CloseMould);
    Run(1.0f);
    gm->CloseMould();  // the topping step's end after the next button
    EXPECT_EQ(gm->gp, GamePhase::CloseMould);
    Run(0.8f);
    EXPECT_EQ(gm->gp, GamePhase::Freezing);
    EXPECT_NEAR(scene->stick->transform().localPosition().x, gm->modelController->stickDepth, 1e-4f);
    EXPECT_EQ(scene->popsiclePos->parent(), gm->MouldShakePos) << "the popsicle shakes with the mould";
    const auto& events = Analytics::Get().events();
    EXPECT_EQ(std::count(events.begin(), events.end(), AnalyticsEvent{"um_add_seasoning", "Level_1_12"}), 1);
}

TEST_F(FreezingTest, AReleaseBeforeTheFrontGoodMarkPausesAndTheNextPressGoesOnFromTheFallenClock) {
    LoadLevel();
    CloseAndWaitForStick();
    HoldUntil(0.4f);  // more than 0.01 below the front-good mark 0.5
    Release();
    EXPECT_EQ(gm->gp, GamePhase::Freezing);
    EXPECT_FALSE(gm->isCanOpenMould);
    EXPECT_EQ(gm->MouldShakePos->position(), gm->mouldOriginPos) << "the mould is back at rest";

    const float released = gm->openMouldTimer;
    Run(0.5f);
    const float fallen = gm->openMouldTimer;
    EXPECT_NEAR(fallen, released - 0.5f, 0.05f) << "the clock runs back while the finger is up";

    Press();
    engine->RunTicks(30);
    EXPECT_NEAR(gm->openMouldTimer, fallen + 29 * Time::kTickSeconds, 0.02f)
        << "the hold goes on from the lower value";
    EXPECT_EQ(gm->gp, GamePhase::Freezing);
}

TEST_F(FreezingTest, HoldingToTheLimitOpensTheMouldWithTheTopValueAndFinishOpenMouldPollsNoTouches) {
    LoadLevel();
    CloseAndWaitForStick();
    HoldUntil(0.7f);  // past the perfect mark: the mould stops shaking, the pulses go on
    const Vec3 resting = gm->MouldShakePos->position();
    const std::size_t pulsesBefore = pulses->performed().size();
    engine->RunTicks(30);
    EXPECT_EQ(gm->MouldShakePos->position(), resting);
    EXPECT_GT(pulses->performed().size(), pulsesBefore);

    for (int i = 0; i < 200 && gm->gp == GamePhase::Freezing; ++i) engine->Tick();
    ASSERT_EQ(gm->gp, GamePhase::FinishOpenMould) << "the mould opens by itself, the finger still down";
    ASSERT_NE(Celebration(), nullptr);
    EXPECT_EQ(Celebration()->shown(), CelebrationType::Good) << "r = 1 lies past the back-good mark";
    EXPECT_TRUE(Sent("um_open_mould", "Success"));
    ASSERT_NE(gm->popsicle, nullptr);
    EXPECT_TRUE(gm->popsicle->gameObject()->activeSelf()) << "the opened mould shows the popsicle";

    const float timer = gm->openMouldTimer;
    Release();
    engine->RunTicks(10);
    EXPECT_FALSE(gm->isReduceFreezing) << "no touch end reached the freezing release";
    EXPECT_EQ(gm->openMouldTimer, timer);
}

TEST_F(FreezingTest, AFrontGoodMarkPastTheLimitStillOpensTheMouldAtTheLimit) {
    LoadLevel();
    gm->openMouldFrontGoodValue = 1.05f;  // bad data: the hold can never reach the mark
    CloseAndWaitForStick();
    Press();
    for (int i = 0; i < 400 && gm->gp == GamePhase::Freezing; ++i) engine->Tick();
    EXPECT_EQ(gm->gp, GamePhase::FinishOpenMould) << "the level does not stop at the end of the clock";
}

struct ReleaseCase {
    float r;
    CelebrationType title;
};

class FreezingReleaseTest : public FreezeLevelTest, public ::testing::WithParamInterface<ReleaseCase> {};

// Front good 0.5, perfect 0.65, back good 0.8.
TEST_P(FreezingReleaseTest, AReleasePastTheFrontGoodMarkOpensTheMouldAndIsTitledByItsZone) {
    LoadLevel();
    CloseAndWaitForStick();
    const int starsBefore = Store::Get().GetInt(G::GAME_RESULT_STAR, 0);
    HoldUntil(GetParam().r);
    Release();
    ASSERT_EQ(gm->gp, GamePhase::FinishOpenMould);
    ASSERT_NE(Celebration(), nullptr);
    EXPECT_EQ(Celebration()->shown(), GetParam().title);
    EXPECT_EQ(Store::Get().GetInt(G::GAME_RESULT_STAR, 0), starsBefore)
        << "the popsicle's timing gives no star";
    EXPECT_EQ(Store::Get().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1.0f), 0.0f);
    ASSERT_NE(gm->popsicle, nullptr);
    ASSERT_NE(gm->popsicle->BodyMaterial(), nullptr);
    EXPECT_NE(gm->popsicle->BodyMaterial()->mainTexture(), nullptr) << "painted with the poured colours";
}

INSTANTIATE_TEST_SUITE_P(Zones, FreezingReleaseTest,
                         ::testing::Values(ReleaseCase{0.55f, CelebrationType::Good},
                                           ReleaseCase{0.72f, CelebrationType::Perfect},
                                           ReleaseCase{0.9f, CelebrationType::Good}));

TEST_F(FreezingTest, AnUpsideDownMouldPaintsThePopsicleWithTheColoursReversed) {
    LoadLevel();
    const Color first(1, 0, 0, 1), last(0, 0, 1, 1);
    gm->pickedColors = {first, last};
    gm->modelController->needUpsideDown = true;
    CloseAndWaitForStick();
    HoldUntil(0.72f);
    Release();
    ASSERT_NE(gm->popsicle, nullptr);
    auto texture = gm->popsicle->BodyMaterial()->mainTexture();
    ASSERT_NE(texture, nullptr);
    // Mould Model1 pours in one region: region 1 everywhere inside the popsicle.
    EXPECT_EQ(texture->GetPixel32(texture->width() / 2, texture->height() / 2), Color32::FromColor(last));
    EXPECT_EQ(gm->pickedColors.front(), last) << "kept reversed, as the level controller holds them";
}

TEST_F(FreezingTest, TheFlightEndsAtTheGuestAndTheResultSequenceStarts) {
    LoadLevel();
    ASSERT_NE(gm->curGuest, nullptr);
    CloseAndWaitForStick();
    HoldUntil(0.72f);
    Release();
    ASSERT_EQ(gm->gp, GamePhase::FinishOpenMould);
    // The lid opens, the popsicle is lifted, flies up and is shown off: about six seconds.
    for (int i = 0; i < 600 && scene->popsiclePos->parent() == nullptr; ++i) engine->Tick();
    ASSERT_NE(gm->curGuest->targetFoodPos, nullptr);
    EXPECT_EQ(scene->popsiclePos->parent(), gm->curGuest->targetFoodPos) << "held by the guest";
    EXPECT_NEAR(glm::distance(gm->popsicle->transform().position(), gm->curGuest->targetFoodPos->position()),
                0, 1e-3f);
    EXPECT_FALSE(Sent("um_game_complete", "Level_1"));
    Run(3.5f);  // the result routine: victory, the face, the bite, the result panel
    EXPECT_TRUE(Sent("um_game_complete", "Level_1"));
}

// The taiyaki's release grades the bake; its line is not in this build, so the rule is checked alone.
TEST(SnapperBakeDegreeTest, TheReleaseGradesTheBake) {
    struct Case {
        float r, perfect, fail;
        int degree;
    } cases[] = {
        {0.59f, 0.6f, 0.9f, 0}, {0.6f, 0.6f, 0.9f, 1}, {0.89f, 0.6f, 0.9f, 1},
        {0.9f, 0.6f, 0.9f, 2},  {1.0f, 0.6f, 1.0f, 1}, {1.0f, 0.6f, 1.2f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameManager::SnapperBakeDegree(c.r, c.perfect, c.fail), c.degree)
            << "r " << c.r << " perfect " << c.perfect << " fail " << c.fail;
    }
}

}  // namespace
}  // namespace df::testing
