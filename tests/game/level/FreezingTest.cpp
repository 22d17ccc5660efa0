/*
 * Plays shipped level 1 up to the freeze with the built-in player, then drives the hold and
 * release by hand and checks the mould, the clock, the title and the guest. Each test starts with
 * PlayToFreezing, which sets gm, scene and the finger position that the other helpers need. The
 * clock openMouldTimer is judged as a fraction of openMouldMaxTimer against three marks: front
 * good, perfect and back good. A release below the first mark pauses the freeze, while a release
 * past it, or the clock reaching its limit, opens the mould.
 */
#include <gtest/gtest.h>

#include "FreezeTestKit.h"
#include "engine/core/Time.h"
#include "game/world/Guest.h"

namespace df::testing {
namespace {

using FreezingTest = FreezeLevelTest;

TEST_F(FreezingTest, TheClosedMouldShakesWithThePopsicleInItAndTheStickIn) {
    PlayToFreezing();
    EXPECT_NEAR(scene->stick->transform().localPosition().x, gm->modelController->stickDepth, 1e-4f);
    EXPECT_EQ(scene->popsiclePos->parent(), gm->MouldShakePos) << "the popsicle shakes with the mould";
    EXPECT_TRUE(gm->isCloseMoulding);
    EXPECT_TRUE(gm->tapPanel->OpenMouldSliderParent->activeSelf()) << "the timing slider is up";
}

TEST_F(FreezingTest, ClosingTwiceClosesOnce) {
    PlayToFreezing();
    const float stick = scene->stick->transform().localPosition().x;
    gm->CloseMould();  // the topping step's end after the next button
    EXPECT_EQ(gm->gp, GamePhase::Freezing) << "the second close does nothing";
    // Two seconds give a second closing routine, had one started, time to move the stick or change
    // the phase.
    Run(2.0f);
    EXPECT_EQ(gm->gp, GamePhase::Freezing);
    EXPECT_EQ(scene->stick->transform().localPosition().x, stick);
}

TEST_F(FreezingTest, AReleaseBeforeTheFrontGoodMarkPausesAndTheNextPressGoesOnFromTheFallenClock) {
    PlayToFreezing();
    HoldUntil(gm->openMouldFrontGoodValue - 0.1f);
    Release();
    EXPECT_EQ(gm->gp, GamePhase::Freezing);
    EXPECT_FALSE(gm->isCanOpenMould);
    EXPECT_EQ(gm->MouldShakePos->position(), gm->mouldOriginPos) << "the mould is back at rest";

    const float released = gm->openMouldTimer;
    Run(0.5f);
    const float fallen = gm->openMouldTimer;
    // The clock falls at the rate it rises: 30 ticks take off 0.5 s, give or take three ticks.
    // `released` was read after the tick that Release itself runs.
    EXPECT_NEAR(fallen, released - 0.5f, 0.05f) << "the clock runs back while the finger is up";

    Press();
    Tick(30);
    // Press runs one tick of its own, so 31 ticks have passed since the touch while about 29 are
    // counted. A clock that went on from `released` would read about 0.5 s too high and fail here.
    EXPECT_NEAR(gm->openMouldTimer, fallen + 29 * Time::kTickSeconds, 0.02f)
        << "the hold goes on from the lower value";
    EXPECT_EQ(gm->gp, GamePhase::Freezing);
}

TEST_F(FreezingTest, HoldingToTheLimitOpensTheMouldWithTheTopValueAndFinishOpenMouldPollsNoTouches) {
    PlayToFreezing();
    HoldUntil(gm->openMouldPerfectValue + 0.02f);  // the mould stops shaking, the pulses go on
    const Vec3 resting = gm->MouldShakePos->position();
    const std::size_t pulsesBefore = pulses->performed().size();
    Tick(30);
    EXPECT_EQ(gm->MouldShakePos->position(), resting);
    EXPECT_GT(pulses->performed().size(), pulsesBefore);

    // The finger is still down from HoldUntil, so no release can be what opens the mould.
    // TickUntil gives up after 1200 ticks, 20 s, so a stuck clock fails the test instead of
    // hanging it.
    ASSERT_TRUE(TickUntil([&] { return gm->gp != GamePhase::Freezing; }));
    ASSERT_EQ(gm->gp, GamePhase::FinishOpenMould) << "the mould opens by itself, the finger still down";
    ASSERT_NE(LastCelebration(), nullptr);
    EXPECT_EQ(LastCelebration()->shown(), CelebrationType::Good) << "r = 1 lies past the back-good mark";
    EXPECT_TRUE(Sent("um_open_mould", "Success"));
    ASSERT_NE(gm->popsicle, nullptr);
    EXPECT_TRUE(gm->popsicle->gameObject()->activeSelf()) << "the opened mould shows the popsicle";

    const float timer = gm->openMouldTimer;
    // The finger lifts only after the phase has changed. Had the freezing release still handled
    // it, the clock would run back during these ticks.
    Release();
    Tick(10);
    EXPECT_FALSE(gm->isReduceFreezing) << "no touch end reached the freezing release";
    EXPECT_EQ(gm->openMouldTimer, timer);
}

TEST_F(FreezingTest, AFrontGoodMarkPastTheLimitStillOpensTheMouldAtTheLimit) {
    PlayToFreezing();
    // Set after PlayToFreezing so that the level's own set-up cannot overwrite it.
    gm->openMouldFrontGoodValue = 1.05f;  // bad data: the hold can never reach the mark
    Press();
    TickUntil([&] { return gm->gp != GamePhase::Freezing; });
    EXPECT_EQ(gm->gp, GamePhase::FinishOpenMould) << "the level does not stop at the end of the clock";
}

enum class Zone { FrontGood, Perfect, Late };

struct ReleaseCase {
    Zone zone;
    CelebrationType title;
};

// Runs the same release once per zone; the hold time comes from the loaded marks, so retuned level
// data needs no change here.
class FreezingReleaseTest : public FreezeLevelTest, public ::testing::WithParamInterface<ReleaseCase> {
  protected:
    // The middle of the zone, from the level's own marks.
    float Middle(Zone zone) const {
        // With marks 0.35, 0.55 and 0.75 the middles are 0.45, 0.65 and 0.875, each well away from
        // a border, so a tick more or less does not change the zone.
        switch (zone) {
            case Zone::FrontGood:
                return (gm->openMouldFrontGoodValue + gm->openMouldPerfectValue) / 2;
            case Zone::Perfect:
                return (gm->openMouldPerfectValue + gm->openMouldBackGoodValue) / 2;
            case Zone::Late:
                return (gm->openMouldBackGoodValue + 1) / 2;
        }
        return 0;
    }
};

TEST_P(FreezingReleaseTest, AReleasePastTheFrontGoodMarkOpensTheMouldAndIsTitledByItsZone) {
    PlayToFreezing();
    const int starsBefore = Store::Get().GetInt(G::GAME_RESULT_STAR, 0);
    HoldUntil(Middle(GetParam().zone));
    Release();
    ASSERT_EQ(gm->gp, GamePhase::FinishOpenMould);
    ASSERT_NE(LastCelebration(), nullptr);
    EXPECT_EQ(LastCelebration()->shown(), GetParam().title);
    EXPECT_EQ(Store::Get().GetInt(G::GAME_RESULT_STAR, 0), starsBefore)
        << "the popsicle's timing gives no star";
    // The default of -1 tells a score written as 0 from one never written.
    EXPECT_EQ(Store::Get().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1.0f), 0.0f);
    ASSERT_NE(gm->popsicle, nullptr);
    ASSERT_NE(gm->popsicle->BodyMaterial(), nullptr);
    EXPECT_NE(gm->popsicle->BodyMaterial()->mainTexture(), nullptr) << "painted with the poured colours";
}

// Good lies on both sides of Perfect, so the late case shows that the title drops again past the
// back-good mark.
INSTANTIATE_TEST_SUITE_P(Zones, FreezingReleaseTest,
                         ::testing::Values(ReleaseCase{Zone::FrontGood, CelebrationType::Good},
                                           ReleaseCase{Zone::Perfect, CelebrationType::Perfect},
                                           ReleaseCase{Zone::Late, CelebrationType::Good}));

TEST_F(FreezingTest, TheReversedColoursOfAnUpsideDownMouldPaintThePopsicle) {
    PlayToFreezing();
    ASSERT_GE(gm->pickedColors.size(), 1u);
    const std::vector<Color> poured = gm->pickedColors;
    // The flag must be set before the release, because opening the mould is what reverses
    // pickedColors; `poured` is a copy taken earlier and keeps the old order.
    gm->modelController->needUpsideDown = true;
    HoldUntil((gm->openMouldPerfectValue + gm->openMouldBackGoodValue) / 2);
    Release();
    ASSERT_NE(gm->popsicle, nullptr);
    EXPECT_EQ(gm->pickedColors, std::vector<Color>(poured.rbegin(), poured.rend()));
}

TEST_F(FreezingTest, TheFlightEndsAtTheGuestAndTheResultSequenceStarts) {
    PlayToFreezing();
    ASSERT_NE(gm->curGuest, nullptr);
    HoldUntil((gm->openMouldPerfectValue + gm->openMouldBackGoodValue) / 2);
    Release();
    ASSERT_EQ(gm->gp, GamePhase::FinishOpenMould);
    // The lid opens, the popsicle is lifted, flies up and is shown off: about six seconds.
    ASSERT_TRUE(TickUntil([&] { return scene->popsiclePos->parent() != nullptr; }, 600));
    // The wait above ends at the first parent popsiclePos gets, so it relies on the popsicle
    // having left MouldShakePos by the time the mould is open.
    ASSERT_NE(gm->curGuest->targetFoodPos, nullptr);
    EXPECT_EQ(scene->popsiclePos->parent(), gm->curGuest->targetFoodPos) << "held by the guest";
    EXPECT_NEAR(glm::distance(gm->popsicle->transform().position(), gm->curGuest->targetFoodPos->position()),
                0, 1e-3f);
    EXPECT_FALSE(Sent("um_game_complete", LevelValue()));
    Run(3.5f);  // the result routine: victory, the face, the bite, the result panel
    // LevelValue reads the stored level at each call, so the event must carry the level that is
    // stored at this moment.
    EXPECT_TRUE(Sent("um_game_complete", LevelValue()));
}

}  // namespace
}  // namespace df::testing
