#include <gtest/gtest.h>

#include "../level/FreezeTestKit.h"
#include "engine/core/Time.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"

namespace df::testing {
namespace {

// Popsicle level record 12 has the chocolate sauce and mould Model1.
constexpr int kSauceLevel = 12;

class CuiPiTest : public FreezeLevelTest {
  protected:
    // Freezes, opens the mould and waits until the popsicle hangs over the bucket.
    void ReachTheDip() {
        LoadLevel(kSauceLevel);
        CloseAndWaitForStick();
        HoldUntil(0.72f);
        Release();
        for (int i = 0; i < 400 && gm->gp != GamePhase::AddCuiPi; ++i) engine->Tick();
        ASSERT_EQ(gm->gp, GamePhase::AddCuiPi);
        ASSERT_NE(scene->g1, nullptr);
        ASSERT_NE(gm->popsicle, nullptr);
        ASSERT_NE(gm->popsicle->targetLine, nullptr);
    }
    float AnchorY() const { return scene->popsiclePos->localPosition().y; }
    float LineY() const { return gm->popsicle->targetLine->transform().position().y; }
    float TipY() const { return gm->popsicle->body->GetComponent<MeshRenderer>()->bounds().min().y; }
    float SurfaceY() const { return scene->g1->position().y; }
    float SauceHeight() const { return Store::Get().GetFloat(G::GAME_SAUCE_HEIGHT, -1); }

    // Lowers the popsicle until done says stop; the finger stays down.
    template <class Done>
    void DipUntil(Done done) {
        Press();
        for (int i = 0; i < 600 && !done(); ++i) engine->Tick();
        ASSERT_TRUE(done());
    }
    // The pour step's fluid contact handler sets this when sauce particles touch the body; it is not
    // part of this build, so the test stands in for it once the tip is under the surface.
    void SauceTouched() { Store::Get().SetInt(G::GAME_SAUCE_TOUCH, 1); }
};

TEST_F(CuiPiTest, TheOpenedPopsicleReachesTheBucketWithItsLinePulsingAndTheSauceRunning) {
    ReachTheDip();
    EXPECT_TRUE(gm->bucket->activeInHierarchy());
    EXPECT_TRUE(gm->chocolateEmitter->isActiveAndEnabled());
    EXPECT_GT(gm->chocolateEmitter->emittedCount(), 0);
    EXPECT_TRUE(gm->popsicle->targetLine->activeSelf());
    EXPECT_GT(TipY(), SurfaceY()) << "the popsicle hangs above the sauce";
    EXPECT_FLOAT_EQ(SauceHeight(), 1000.0f);
}

TEST_F(CuiPiTest, TheSaucesParticlesTouchThePopsicleOnlyOnceItIsDippedIn) {
    ReachTheDip();
    int touches = 0;
    const int listener =
        gm->os->AddContactListener([&](FluidSolver& solver, const std::vector<FluidContact>& contacts) {
            for (const FluidContact& c : contacts) {
                FluidCollider* owner = solver.ColliderOwner(c.collider);
                if (owner && owner->gameObject()->CompareTag("test")) ++touches;
            }
        });
    DipUntil([&] { return TipY() < SurfaceY() + 0.05f; });
    EXPECT_EQ(touches, 0) << "still above the sauce";
    DipUntil([&] { return TipY() < SurfaceY() - 0.15f; });
    engine->RunTicks(5);
    EXPECT_GT(touches, 0);
    gm->os->RemoveContactListener(listener);
}

TEST_F(CuiPiTest, AReleaseBeforeAnySauceTouchedLeavesNoCoatAndThePopsicleRisesBack) {
    ReachTheDip();
    const float rest = AnchorY();
    Press();
    engine->RunTicks(20);
    EXPECT_LT(AnchorY(), rest);
    Release();
    EXPECT_FLOAT_EQ(SauceHeight(), 1000.0f);
    EXPECT_EQ(scene->extraSauce, nullptr);
    Run(1.1f);
    EXPECT_NEAR(AnchorY(), rest, 1e-4f);
    EXPECT_EQ(gm->gp, GamePhase::AddCuiPi);
}

TEST_F(CuiPiTest, PressingAgainWhileThePopsicleRisesStopsTheRise) {
    ReachTheDip();
    Press();
    engine->RunTicks(40);
    Release();
    engine->RunTicks(10);
    const float rising = AnchorY();
    Press();
    engine->RunTicks(30);
    EXPECT_LT(AnchorY(), rising);
}

TEST_F(CuiPiTest, PastTheCurvesEndTheDescentKeepsTheLastKeysSpeedDownToTheFloor) {
    ReachTheDip();
    const float lastKey = gm->animationCurve.keys().back().value;
    const float speed = G::dc.gd->userControl.sauceFallSpeed;
    Press();
    engine->RunSeconds(G::dc.gd->userControl.sauceCurveDuration + 0.1f);
    ASSERT_GT(AnchorY(), 7.3f) << "still on its way down";
    const float before = AnchorY();
    engine->Tick();
    EXPECT_NEAR(AnchorY() - before, lastKey * speed * Time::kTickSeconds, 1e-4f);
    engine->RunSeconds(3.0f);
    EXPECT_LE(AnchorY(), 7.15f);
    EXPECT_GT(AnchorY(), 7.15f + lastKey * speed * Time::kTickSeconds - 1e-4f) << "no deeper than one step";
}

TEST_F(CuiPiTest, DippingToTheLineCoatsThePopsicleAndScoresAPerfectDip) {
    ReachTheDip();
    DipUntil([&] { return TipY() < SurfaceY(); });
    SauceTouched();
    DipUntil([&] { return SurfaceY() > LineY() - 0.45f; });
    const float lowest = AnchorY();
    Release();
    EXPECT_EQ(gm->gp, GamePhase::Waiting) << "deep enough: the dip finishes by itself";
    EXPECT_FLOAT_EQ(SauceHeight(), lowest);
    ASSERT_NE(scene->extraSauce, nullptr) << "the coat cut at the sauce surface";
    EXPECT_LE(scene->extraSauce->GetComponent<MeshRenderer>()->bounds().max().y, SurfaceY() + 1e-3f);
    EXPECT_LT(scene->extraSauce->GetComponent<MeshRenderer>()->bounds().min().y, SurfaceY() - 0.3f);

    Run(3.6f);  // the rise, then the turn away from the bucket
    EXPECT_FLOAT_EQ(Store::Get().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1), 0.0f)
        << "scored where the coat was made, not at the height it rose back to";
    EXPECT_TRUE(Sent("um_add_chocolate_sauce", "Level_1_True"));
    EXPECT_FALSE(gm->bucket->activeSelf());
}

TEST_F(CuiPiTest, AShallowDipFinishedByTheButtonIsPenalisedByItsDistanceFromTheLine) {
    ReachTheDip();
    DipUntil([&] { return TipY() < SurfaceY() - 0.05f; });
    SauceTouched();
    const float lineAtLowest = LineY();
    Release();
    EXPECT_EQ(gm->gp, GamePhase::AddCuiPi) << "not deep enough: the finish button is offered instead";
    gm->AddCuiPiFinish();  // the panel's finish button
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    Run(3.0f);
    const float miss = std::abs(SurfaceY() - (lineAtLowest - 0.45f));
    ASSERT_GT(miss, 0.4f);
    EXPECT_NEAR(Store::Get().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1), miss / 3, 1e-3f);
    EXPECT_TRUE(Sent("um_add_chocolate_sauce", "Level_1_False"));
}

TEST_F(CuiPiTest, AReleaseAboveTheLowestPointKeepsTheCoat) {
    ReachTheDip();
    DipUntil([&] { return TipY() < SurfaceY() - 0.1f; });
    SauceTouched();
    Release();
    const float lowest = SauceHeight();
    GameObject* coat = scene->extraSauce;
    ASSERT_NE(coat, nullptr);
    Run(1.1f);
    Press();
    engine->RunTicks(10);
    ASSERT_GT(AnchorY(), lowest);
    Release();
    EXPECT_FLOAT_EQ(SauceHeight(), lowest);
    EXPECT_EQ(scene->extraSauce, coat);
}

TEST(CuiPiScoreTest, TheMissFromTheLineIsForgivenUpToAToleranceThenCostsAThird) {
    struct Case {
        float surface, line, score;
    } cases[] = {
        {9.0f, 9.45f, 0.0f},         // on the line
        {9.0f, 9.45f + 0.3f, 0.0f},  // 0.3 above: forgiven
        {9.0f, 9.45f + 0.6f, 0.2f},  // 0.6 above
        {9.0f, 9.45f - 0.6f, 0.2f},  // dipped 0.6 past it
        {9.0f, 9.45f + 0.39f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(GameManager::CuiPiScore(c.surface, c.line), c.score, 1e-5f) << c.line;
    }
}

}  // namespace
}  // namespace df::testing
