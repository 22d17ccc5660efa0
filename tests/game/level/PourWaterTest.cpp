// The taste choice and the pours on the real level scene, held and released through the engine's
// input.

#include "PopsicleLevelKit.h"

#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidSimulation.h"
#include "engine/physics/BoxCollider.h"

namespace df::testing {
namespace {

class PourWaterTest : public PopsicleLevelTest {
  protected:
    // The level's mould chosen, its taste buttons up.
    void ReachTastes(int level, int mouldId) {
        LoadLevel(level);
        StartLevel();
        // The same mould on all three buttons makes it certain which one button 0 picks.
        OfferMoulds({mouldId, mouldId, mouldId});
        PickMould(0);
        ASSERT_FALSE(gm->emitterPosXZ.empty());
    }
    // Valid only while a region is left: after the last pour curEmitterIndex equals the number of
    // regions. Tests that need the time after a pour has ended therefore save it first.
    float T() const { return gm->EmitterTimes[gm->curEmitterIndex]; }
};

TEST_F(PourWaterTest, ATasteButtonBringsThePourerOverTheRegionAndWaitsForTheFinger) {
    ReachTastes(3, 40);  // two regions
    OfferTastes({1, 2, 3});
    PickTaste(1);
    EXPECT_EQ(gm->gp, GamePhase::PourWater);
    // The Vec2 holds x and z, so its y is compared with the pourer's z. Finished regions leave the
    // list, which makes the front one the region to pour next.
    const Vec2 region = gm->emitterPosXZ.front();
    EXPECT_NEAR(gm->EmitterParent->localPosition().x, region.x, 1e-4f);
    EXPECT_NEAR(gm->EmitterParent->localPosition().z, region.y, 1e-4f);
    ASSERT_NE(gm->curEmitter, nullptr);
    EXPECT_FALSE(gm->curEmitter->gameObject()->activeSelf()) << "nothing pours before the finger";
    EXPECT_EQ(gm->curEmitter->particleCount, 280);
    // The limit is still the full 1.4 x T here; the 0.15 s for a new colour comes off during the
    // hold.
    EXPECT_FLOAT_EQ(gm->AddWaterMaxTime, T() * 1.4f);
}

TEST_F(PourWaterTest, LiftingEarlyKeepsThePourAndTheNextHoldGoesOn) {
    ReachTastes(1, 10);  // one region of 3 s
    OfferTastes({1, 1, 1});
    PickTaste(0);
    const float t = T();
    // With T at 3 s this hold lasts 2.7 s, short of the pour time, so the release only pauses the
    // pour.
    Hold(0.9f * t);
    Release();
    EXPECT_EQ(gm->gp, GamePhase::PourWater);
    EXPECT_EQ(gm->curEmitterIndex, 0);
    EXPECT_EQ(gm->emitterPosXZ.size(), 1u);
    FluidEmitter* first = gm->curEmitter;
    EXPECT_EQ(first->speed, 0.0f) << "the emitter stops with the finger";
    const float afterFirst = gm->pourTime;
    EXPECT_NEAR(afterFirst, 0.9f * t, 0.05f);

    // Brings the total to 1.1 x T, or 3.3 s. That is past the pour time but below the limit of
    // 4.05 s, so it is the release that ends the pour.
    Hold(0.2f * t);
    EXPECT_EQ(gm->curEmitter, first) << "the same emitter pours on";
    EXPECT_GT(gm->pourTime, t);
    Release();
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    EXPECT_EQ(gm->curEmitterIndex, 1);
    EXPECT_TRUE(gm->emitterPosXZ.empty());
}

TEST_F(PourWaterTest, TheStreamRunsWhileTheFingerIsDownAndStopsWithIt) {
    ReachTastes(1, 10);
    OfferTastes({1, 1, 1});
    PickTaste(0);
    Hold(0.4f);
    Release();
    // The short hold leaves the pour unfinished, so curEmitter is still the same emitter for the
    // later counts.
    const int afterHold = gm->curEmitter->emittedCount();
    EXPECT_GT(afterHold, 0);
    EXPECT_LT(afterHold, gm->curEmitter->particleCount) << "not all at once";
    Run(0.5f);
    EXPECT_EQ(gm->curEmitter->emittedCount(), afterHold) << "nothing pours with the finger up";
    Hold(0.2f);
    EXPECT_GT(gm->curEmitter->emittedCount(), afterHold);
}

TEST_F(PourWaterTest, HoldingPastTheLimitEndsThePourByItself) {
    ReachTastes(1, 10);
    OfferTastes({1, 1, 1});
    PickTaste(0);
    const float t = T();
    // For T = 3 s the finger stays down 6 s, but the limit is 4.2 - 0.15 = 4.05 s. The rest of the
    // hold must add nothing to pourTime.
    Hold(2.0f * t);
    // 1.4 x T, less 0.15 s for the first use of this colour.
    EXPECT_NEAR(gm->pourTime, 1.4f * t - 0.15f, 0.05f);
    // The finger is still down here, so the change of phase came from the limit and not from a
    // release.
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    EXPECT_EQ(gm->curEmitter->speed, 0.0f);
    EXPECT_EQ(gm->curEmitterIndex, 1);
    Release();
    EXPECT_EQ(gm->curEmitterIndex, 1) << "the late release changes nothing";
}

TEST_F(PourWaterTest, TheSameTasteTwiceShortensTheLimitOnce) {
    ReachTastes(3, 40);
    // Copied up front because both times are needed again once the index has moved past them.
    const float times[2] = {gm->EmitterTimes[0], gm->EmitterTimes[1]};
    float limitAfterT[2] = {0, 0};
    for (int pour = 0; pour < 2; ++pour) {
        OfferTastes({1, 2, 3});
        PickTaste(0);
        Hold(times[pour] * 1.1f);
        // Read before the release, while the limit still belongs to this pour.
        limitAfterT[pour] = gm->AddWaterMaxTime;
        Release();
        Run(1.2f);  // the buttons come back
    }
    // The charged colours are kept once each, while pickedColors grows with every pick, so two
    // pours of one taste leave 1 and 2 entries.
    EXPECT_EQ(gm->beAddedColorLst.size(), 1u);
    EXPECT_FLOAT_EQ(limitAfterT[0], times[0] * 1.4f - 0.15f);
    EXPECT_FLOAT_EQ(limitAfterT[1], times[1] * 1.4f) << "that colour was charged already";
    EXPECT_EQ(gm->pickedColors.size(), 2u);
    EXPECT_EQ(gm->curEmitterIndex, 2);
}

TEST_F(PourWaterTest, TwoTastesShortenBothLimits) {
    ReachTastes(3, 40);
    float limitAfterT[2] = {0, 0};
    OfferTastes({1, 3, 3});
    for (int pour = 0; pour < 2; ++pour) {
        PickTaste(0);
        // While the first pour runs the buttons already show the second region's row, whose first
        // button holds the taste poured next; the first pour still charges its own colour.
        if (pour == 0) OfferTastes({2, 3, 3});
        Hold(gm->EmitterTimes[pour] * 1.1f);
        limitAfterT[pour] = gm->AddWaterMaxTime;
        Release();
        Run(1.2f);
    }
    EXPECT_EQ(gm->beAddedColorLst.size(), 2u);
    for (int pour = 0; pour < 2; ++pour)
        EXPECT_FLOAT_EQ(limitAfterT[pour], gm->EmitterTimes[pour] * 1.4f - 0.15f);
}

struct TasteCase {
    const char* name;
    int mouldId;
    std::vector<int> picks;  // taste id per pour
    int stars, tastes;
    const char* status;  // of the first pour
};

// Inherits the scene steps from PourWaterTest; the parameter interface only adds GetParam.
class TasteScoreTest : public PourWaterTest, public ::testing::WithParamInterface<TasteCase> {};

TEST_P(TasteScoreTest, ScoresEachPourAgainstTheLevelsOrder) {
    const TasteCase& c = GetParam();
    ReachTastes(3, c.mouldId);  // level 3 asks for tastes 1, 2
    const int pours = static_cast<int>(gm->emitterPosXZ.size());
    auto pick = c.picks.begin();
    // The mould decides the number of pours, so the loop ends when either the regions or the
    // listed picks run out.
    for (int pour = 0; pour < pours && pick != c.picks.end(); ++pour, ++pick) {
        OfferTastes({*pick, 3, 3});
        PickTaste(0);
        // T() is asked again for each pour, because the index has moved on to the next region's
        // time.
        Hold(T() * 1.1f);
        Release();
        Run(1.2f);
    }
    // The level's own mould has already given one star, and the second comes only when both tastes
    // are right. So picks 1, 2 end at two stars, while 1, 5 stay at one star with one taste
    // counted.
    EXPECT_EQ(Int(G::GAME_RESULT_STAR), c.stars);
    EXPECT_EQ(Int(G::Game_RESULT_TASTE), c.tastes);
    EXPECT_TRUE(Sent("um_area_taste", std::string("Level_3_") + c.status));
}

INSTANTIATE_TEST_SUITE_P(Tastes, TasteScoreTest,
                         ::testing::Values(TasteCase{"AllRight", 40, {1, 2}, 2, 2, "True"},
                                           TasteCase{"OneWrong", 40, {1, 5}, 1, 1, "True"},
                                           TasteCase{"FirstWrong", 40, {2, 2}, 1, 1, "Fail"},
                                           // With another mould nothing is scored, whatever is poured.
                                           TasteCase{"WrongMould", 50, {1, 2}, 0, 0, "ModelError"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PourWaterTest, PouredParticlesLandInTheMould) {
    ReachTastes(1, 10);
    OfferTastes({1, 1, 1});
    PickTaste(0);
    Hold(T() * 1.1f);
    Release();
    // Gives the last particles time to fall and settle before their positions are read.
    Run(2.0f);
    const FluidSimulation& sim = gm->os->simulation();
    const std::vector<int>& mine = gm->curEmitters.front()->particleIndices();
    int active = 0, inside = 0;
    // The cavity's space in the world: the mould stands at the table's centre.
    const Aabb mould{Vec3(-0.7f, 7.9f, -0.38f), Vec3(0.7f, 8.4f, 0.38f)};
    for (int p : mine) {
        if (!sim.IsParticleActive(p)) continue;
        ++active;
        inside += mould.Contains(sim.Position(p)) ? 1 : 0;
    }
    // Holding past the pour time must have released the emitter's whole count of 280.
    EXPECT_EQ(active, 280);
    // Nine tenths may be judged in whole numbers because the product comes first: 280 * 9 / 10 is
    // 252.
    EXPECT_GE(inside, active * 9 / 10);
}

TEST_F(PourWaterTest, TheSauceTouchIsCountedOnTheTaggedBodyAndItsSoundPlaysOnce) {
    ReachTastes(1, 10);
    // A body tagged as the dip tags the popsicle, standing in the middle of the cavity.
    GameObject* body = GameObject::Create("body", &scene->mould->transform());
    // Placed before the pour and inside the cavity, so the stream has to meet it on the way down.
    body->transform().SetPosition(Vec3(0.35f, 8.2f, 0));
    body->AddComponent<BoxCollider>()->SetSize(Vec3(0.3f, 0.1f, 0.3f));
    body->AddComponent<FluidCollider>();
    body->SetTag("test");
    OfferTastes({1, 1, 1});
    PickTaste(0);
    EXPECT_EQ(Int(G::GAME_SAUCE_TOUCH), 0);
    Hold(T() * 1.1f);
    // One touch is counted for the whole hold, not one for each particle that hits the body.
    EXPECT_EQ(Int(G::GAME_SAUCE_TOUCH), 1);
    EXPECT_TRUE(gm->isSqueeze);
}

TEST_F(PourWaterTest, DestroyedEmittersTakeTheirParticlesAndCanBeDestroyedAgain) {
    ReachTastes(1, 10);
    OfferTastes({1, 1, 1});
    PickTaste(0);
    Hold(T() * 1.1f);
    Release();
    // Makes sure there is something to remove, so that the zero below cannot come from a pour that
    // never ran.
    ASSERT_EQ(gm->os->simulation().ActiveCount(), 280);
    gm->DestoryEmitters();
    // Runs before any tick, in the same frame as the first call.
    gm->DestoryEmitters();
    engine->Tick();
    EXPECT_EQ(gm->os->simulation().ActiveCount(), 0);
    EXPECT_TRUE(gm->curEmitters.empty());
    EXPECT_TRUE(scene->cameraParticles.empty()) << "the camera draws no destroyed renderer";
}

TEST_F(PourWaterTest, EachPourSendsItsRegionAndTaste) {
    ReachTastes(3, 40);
    OfferTastes({2, 2, 2});
    // No hold follows: the event goes out with the choice itself, already judged against the
    // level's order. Its area tag counts from 1, while curEmitterIndex counts from 0.
    PickTaste(0);
    const auto& design = SDKManager::designEvents();
    ASSERT_FALSE(design.empty());
    EXPECT_EQ(design.back().name, "um_g_area_taste");
    // Level 3's first region asks for Strawberry.
    EXPECT_EQ(
        design.back().value,
        R"({"um_g_current_level":"3","um_g_area_Tag":"1","um_g_taste_name":"Lemon","um_g_event_status":"Fail"})");
    EXPECT_TRUE(Sent("um_area_taste", "Level_3_Fail"));
}

TEST(PourDisk, NarrowedToEmptyOverThePourTimeButNeverBelowOneSpacingOrAboveTheData) {
    // One spacing is 0.05, twice the last argument. For the quick row 0.5 x 3.2 = 1.6 long, which
    // is 32 layers of 0.05; 280 / 32 = 8.75 particles a layer, and the square root of 8.75 / pi is
    // 1.669 spacings. The slow row gives 192 layers and about 0.68 spacings, so it is raised to
    // one.
    struct Case {
        float data, time, expected;
    } cases[] = {
        {0.25f, 3.0f, 0.05f},           // slow: one spacing is the narrowest stream
        {0.25f, 0.5f, 0.05f * 1.669f},  // quick: 8.75 particles a layer
        {0.03f, 0.5f, 0.03f},           // the data's own disk when it is narrower
        {0.25f, 0.0f, 0.25f},           // no pour time: the data's disk
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GameManager::PourDiskRadius(c.data, 280, c.time, 3.2f, 0.025f), c.expected, 1e-3f)
            << c.time;
    }
}

TEST(PourGrade, EightyFiveAtThePourTimeAndNeverAboveAHundred) {
    // The grade is 85 x pour / time, cut to a whole number and capped: 1.5 of 3 s gives 42.5 and
    // so 42, while 3.6 of 3 s gives 102 and so 100.
    struct Case {
        float pour, time;
        int grade;
    } cases[] = {{3.0f, 3.0f, 85}, {1.5f, 1.5f, 85}, {1.5f, 3.0f, 42}, {3.6f, 3.0f, 100}, {9.0f, 3.0f, 100}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::PourGrade(c.pour, c.time), c.grade) << c.pour << "/" << c.time;
}

}  // namespace
}  // namespace df::testing
