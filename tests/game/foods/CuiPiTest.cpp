/*
 * Plays the dip of the popsicle into the sauce: a press lowers it, a release lets it rise, and
 * contact with the sauce's particles decides whether it gets a coat. ReachTheDip brings the game
 * through freezing and opening the mould to GamePhase::AddCuiPi; the tests then steer by the
 * heights of the tip, the target line and the sauce surface. Results are read back from the store:
 * the touch flag, the depth of the dip and the score. The last test checks the score formula
 * alone, without a scene.
 */
#include <gtest/gtest.h>

#include "../level/FreezeTestKit.h"
#include "engine/core/Time.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"

namespace df::testing {
namespace {

// Level 5 of the shipped data dips in chocolate.
constexpr int kSauceLevel = 5;

class CuiPiTest : public FreezeLevelTest {
  protected:
    // Freezes, opens the mould and waits until the popsicle hangs over the bucket.
    void ReachTheDip() {
        PlayToFreezing(kSauceLevel);
        // Aims midway between the two limits, so a release that comes a tick early or late still
        // falls between them.
        HoldUntil((gm->openMouldPerfectValue + gm->openMouldBackGoodValue) / 2);
        Release();
        ASSERT_TRUE(TickUntil([&] { return gm->gp == GamePhase::AddCuiPi; }, 600));
        ASSERT_NE(scene->g1, nullptr);
        ASSERT_NE(gm->popsicle, nullptr);
        ASSERT_NE(gm->popsicle->targetLine, nullptr);
    }
    // A local height, unlike the world heights below, so it is compared only with other anchor
    // heights and never with the sauce surface.
    float AnchorY() const { return scene->popsiclePos->localPosition().y; }
    float LineY() const { return gm->popsicle->targetLine->transform().position().y; }
    float TipY() const { return gm->popsicle->body->GetComponent<MeshRenderer>()->bounds().min().y; }
    float SurfaceY() const { return scene->g1->position().y; }
    // The default of -1 means never written. It differs from 1000, which the game stores while
    // there is no coat.
    float SauceHeight() const { return Store::Get().GetFloat(G::GAME_SAUCE_HEIGHT, -1); }

    // Lowers the popsicle until done says stop; the finger stays down.
    template <class Done>
    void DipUntil(Done done) {
        // Calls can follow one another without a release in between, each taking the popsicle
        // deeper.
        Press();
        ASSERT_TRUE(TickUntil(done, 600));
    }
    bool Touched() const { return Store::Get().GetInt(G::GAME_SAUCE_TOUCH, 0) == 1; }
};

TEST_F(CuiPiTest, TheOpenedPopsicleReachesTheBucketWithItsLinePulsingAndTheSauceRunning) {
    ReachTheDip();
    EXPECT_TRUE(gm->bucket->activeInHierarchy());
    EXPECT_TRUE(gm->chocolateEmitter->isActiveAndEnabled());
    EXPECT_GT(gm->chocolateEmitter->emittedCount(), 0);
    EXPECT_TRUE(gm->popsicle->targetLine->activeSelf());
    {
        auto e = scene->popsiclePos->eulerAngles();
        auto lp = gm->popsicle->transform().localPosition();
        auto b = gm->popsicle->body->GetComponent<MeshRenderer>()->bounds();
        printf("DBG origin %.3f %.3f %.3f\n", gm->popsicleOriginPos.x, gm->popsicleOriginPos.y,
               gm->popsicleOriginPos.z);
        printf(
            "DBG anchor y %.3f euler %.1f %.1f %.1f pop local %.3f %.3f %.3f body min %.3f %.3f %.3f max "
            "%.3f %.3f %.3f line %.3f g1 %.3f %.3f %.3f\n",
            AnchorY(), e.x, e.y, e.z, lp.x, lp.y, lp.z, b.min().x, b.min().y, b.min().z, b.max().x, b.max().y,
            b.max().z, LineY(), scene->g1->position().x, scene->g1->position().y, scene->g1->position().z);
    }
    EXPECT_GT(TipY(), SurfaceY()) << "the popsicle hangs above the sauce";
    // 1000 lies above any height the anchor can have, so the first real dip counts as lower.
    EXPECT_FLOAT_EQ(SauceHeight(), 1000.0f);
}

TEST_F(CuiPiTest, TheSaucesParticlesTouchThePopsicleOnlyOnceItIsDippedIn) {
    ReachTheDip();
    int touches = 0;
    const int listener =
        gm->os->AddContactListener([&](FluidSolver& solver, const std::vector<FluidContact>& contacts) {
            for (const FluidContact& c : contacts) {
                // A collider may have no owner, and contacts with other colliders do not count:
                // only those tagged "test" do.
                FluidCollider* owner = solver.ColliderOwner(c.collider);
                if (owner && owner->gameObject()->CompareTag("test")) ++touches;
            }
        });
    // Stops 0.05 above the surface for the first check; the second descent goes to 0.15 below it,
    // where particles must touch.
    DipUntil([&] { return TipY() < SurfaceY() + 0.05f; });
    EXPECT_EQ(touches, 0) << "still above the sauce";
    DipUntil([&] { return TipY() < SurfaceY() - 0.15f; });
    // A few more ticks in the sauce give the solver time to report contacts.
    Tick(5);
    EXPECT_GT(touches, 0);
    // The listener refers to the local counter, so it must be gone before the test returns.
    gm->os->RemoveContactListener(listener);
}

TEST_F(CuiPiTest, AReleaseBeforeAnySauceTouchedLeavesNoCoatAndThePopsicleRisesBack) {
    ReachTheDip();
    const float rest = AnchorY();
    Press();
    // Long enough to move the popsicle visibly, too short for it to reach the sauce.
    Tick(20);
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
    Tick(40);
    Release();
    Tick(10);
    // Taken in the middle of the rise. If the rise went on under the new press, the anchor would
    // end above this height.
    const float rising = AnchorY();
    Press();
    Tick(30);
    EXPECT_LT(AnchorY(), rising);
}

TEST_F(CuiPiTest, PastTheCurvesEndTheDescentKeepsTheLastKeysSpeedDownToTheFloor) {
    ReachTheDip();
    // The last key's value times the speed is negative, a fall in units per second; one tick moves
    // the anchor by that times Time::kTickSeconds.
    const float lastKey = gm->animationCurve.keys().back().value;
    const float speed = G::dc.gd->userControl.sauceFallSpeed;
    Press();
    Run(G::dc.gd->userControl.sauceCurveDuration + 0.1f);
    // The floor is near 7.15. Closer to it, the single step measured next could be cut short.
    ASSERT_GT(AnchorY(), 7.3f) << "still on its way down";
    const float before = AnchorY();
    Tick();
    EXPECT_NEAR(AnchorY() - before, lastKey * speed * Time::kTickSeconds, 1e-4f);
    Run(3.0f);
    EXPECT_LE(AnchorY(), 7.15f);
    // The descent stops once the anchor is at or below 7.15, so the last step may overshoot, but
    // by no more than its own length.
    EXPECT_GT(AnchorY(), 7.15f + lastKey * speed * Time::kTickSeconds - 1e-4f) << "no deeper than one step";
}

TEST_F(CuiPiTest, DippingToTheLineCoatsThePopsicleAndScoresAPerfectDip) {
    ReachTheDip();
    DipUntil([&] { return Touched(); });
    EXPECT_LT(TipY(), SurfaceY()) << "the sauce's particles reach the popsicle in the sauce";
    DipUntil([&] { return SurfaceY() > LineY() - 0.45f; });
    // Read before the release, because the rise begins after it and both heights would change.
    const float lowest = AnchorY(), tip = TipY();
    Release();
    EXPECT_EQ(gm->gp, GamePhase::Waiting) << "deep enough: the dip finishes by itself";
    EXPECT_FLOAT_EQ(SauceHeight(), lowest);
    ASSERT_NE(scene->extraSauce, nullptr) << "the coat cut at the sauce surface";
    EXPECT_LE(scene->extraSauce->GetComponent<MeshRenderer>()->bounds().max().y, SurfaceY() + 1e-3f);
    EXPECT_LE(scene->extraSauce->GetComponent<MeshRenderer>()->bounds().min().y, tip) << "down to the tip";

    Run(3.6f);  // the rise, then the turn away from the bucket
    EXPECT_FLOAT_EQ(Store::Get().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1), 0.0f)
        << "scored where the coat was made, not at the height it rose back to";
    EXPECT_TRUE(Sent("um_add_chocolate_sauce", LevelValue() + "_True"));
    EXPECT_FALSE(gm->bucket->activeSelf());
}

TEST_F(CuiPiTest, FinishingByTheButtonWithoutACoatIsPenalisedByTheLinesDistanceFromTheSauce) {
    ReachTheDip();
    // Measured before finishing, since the popsicle moves away afterwards. The score must come
    // from this distance.
    const float miss = std::abs(SurfaceY() - (LineY() - 0.45f));
    // A smaller miss could fall within the tolerance and score 0, and the division by 3 would go
    // unchecked.
    ASSERT_GT(miss, 0.4f) << "the line hangs well above the sauce";
    gm->AddCuiPiFinish();  // the panel's finish button
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    Run(3.0f);
    EXPECT_NEAR(Store::Get().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1), miss / 3, 1e-3f);
    EXPECT_TRUE(Sent("um_add_chocolate_sauce", LevelValue() + "_False"));
    EXPECT_EQ(scene->extraSauce, nullptr);
}

TEST_F(CuiPiTest, AReleaseAboveTheLowestPointKeepsTheCoat) {
    ReachTheDip();
    DipUntil([&] { return Touched(); });
    Tick(10);
    Release();
    const float lowest = SauceHeight();
    GameObject* coat = scene->extraSauce;
    ASSERT_NE(coat, nullptr);
    // Lets the rise finish, so the second press starts from the top and its 10 ticks end above the
    // first depth. Such a shallower dip must neither replace the stored depth nor cut a new coat.
    Run(1.1f);
    Press();
    Tick(10);
    ASSERT_GT(AnchorY(), lowest);
    Release();
    EXPECT_FLOAT_EQ(SauceHeight(), lowest);
    EXPECT_EQ(scene->extraSauce, coat);
}

TEST(CuiPiScoreTest, TheMissFromTheLineIsForgivenUpToAToleranceThenCostsAThird) {
    // The miss is the distance between the surface and the line less 0.45. For a line at 10.05 it
    // is |9.0 - 9.6| = 0.6, and a third of that is 0.2. Past the tolerance the whole miss counts,
    // not just the part above it, while 0.39 still costs nothing.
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
