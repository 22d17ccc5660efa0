// The topping step in the real level scene, driven through the touch input path.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "content/GameContent.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/Analytics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/G.h"
#include "game/foods/SeasoningController.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/level/PopsicleSetting.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "tests/GameContentTest.h"

namespace df {
namespace {

// Shipped data: global level 7 plays popsicle record 7, mould 30 ("Model3") with topping 1.
constexpr int kToppingLevel = 7;
// The shortcut into the step stores this id, so the chosen mould matches the one the level asks
// for.
constexpr int kToppingMould = 30;
// The middle of the 750 wide screen set in SetUp.
const Vec2 kFinger{375, 500};

// Offers two ways into the topping step: StartLevel with PourDoneAndPressNext on the base
// fixture's engine, or EnterStep, which plays a whole session up to it. Either way gm is the level
// under test, and Eng() returns the engine that must be ticked for it.
class SeasoningTest : public testing::GameContentTest {
  protected:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Resources::Clear();
        Analytics::Install(std::make_unique<Analytics>());
        // Burst sizes, shapes and colours vary, so the seed is fixed to make each run repeat the
        // same scatter.
        Random::Seed(1);
        GameContentTest::SetUp();
    }
    void TearDown() override {
        // The session goes before the base fixture takes down what it set up.
        session.reset();
        GameContentTest::TearDown();
    }

    // The level scene of global level `level`, past the guest's walk-in (StartOpenMould).
    GameManager& StartLevel(int level = kToppingLevel) {
        // The level number is stored before the scene loads, so that the scene starts with it.
        Store::Get().SetInt(G::GAME_LEVEL, level);
        engine->LoadSceneNow("IndexScene");
        engine->RunSeconds(4.2f);
        // Fetched after the load, because the manager belongs to the scene just loaded.
        gm = GameManager::instance;
        EXPECT_NE(gm, nullptr);
        EXPECT_TRUE(gm->levelReady);
        EXPECT_EQ(gm->gp, GamePhase::StartOpenMould);
        return *gm;
    }

    // For the checks that time the slide-in or use keys no player can produce: what the mould choice
    // leaves for this step (the chosen mould's keys and the popsicle object), then the next button.
    void PourDoneAndPressNext(int curLevelData, int mouldId, const std::string& modelName = "Model3") {
        auto& store = Store::Get();
        store.SetInt(G::GAME_CUR_LEVEL_DATA, curLevelData);
        store.SetInt(G::GAME_MODEL_CUR_ID, mouldId);
        store.SetString(G::GAME_MODEL_NAME, modelName);
        // A popsicle that the level already has is kept; a bare one stands in only when there is
        // none.
        if (!gm->popsicle) {
            gm->popsicle = GameObject::Create("Popsicle")->AddComponent<PopsicleSetting>();
        }
        // The phase stays at Waiting during the slide, so a later AddSeasoning tells the tests
        // that the shaker has arrived.
        gm->EnterPhase(GamePhase::Waiting);
        gm->AddSeasoning();
    }

    // The real path to the step: the built-in player taps the start, picks the level's mould and
    // tastes, pours every region and presses the pours' next button, all through the input; it
    // stops when the shaker has slid in and waits for the finger.
    void EnterStep() { PlayUntil("GamePhase_AddSeasoning", kToppingLevel, AutoPlayOptions{}); }

    void PlayUntil(const std::string& phase, int level, const AutoPlayOptions& options) {
        // The old engine and session are dropped before a new session is made, so two engines
        // never run side by side. This also lets a test call PlayUntil once per case.
        engine.reset();
        session.reset();
        SessionOptions fresh;
        fresh.fresh = true;
        session = std::make_unique<GameSession>(fresh);
        // Written between making the session and starting it: the session is a fresh one, and
        // Start has to find the level in the store.
        Store::Get().SetInt(G::GAME_LEVEL, level);
        session->Start();
        AutoPlayer player(*session, options);
        // The bound of 3600 ticks, one minute at 60 per second, turns a stuck level into a failed
        // check instead of an endless loop.
        for (int tick = 0; GameSession::Phase() != phase && tick < 60 * 60; ++tick) {
            ASSERT_EQ(player.BeforeTick(), AutoPlayer::Status::Running) << player.failure();
            session->Tick();
        }
        ASSERT_EQ(GameSession::Phase(), phase);
        gm = GameManager::instance;
        // From here on Eng() means the session's engine, since the fixture's own was released
        // above.
        gameEngine = &session->engine();
    }

    Engine& Eng() { return gameEngine ? *gameEngine : *engine; }
    // One event, then one tick, so a touch down and its release are never handled in the same
    // tick.
    void Push(PointerEventKind kind, Vec2 p = kFinger) {
        Eng().input().Push({kind, p, 0});
        Eng().Tick();
    }
    // Lasts two ticks, about 0.033 s, which is shorter than the 0.07 s between timed bursts. One
    // tap therefore adds exactly one to the count.
    void Tap() {
        Push(PointerEventKind::TouchDown);
        Push(PointerEventKind::TouchUp);
    }
    // Taps the named interface object as a script's "click" would, once it can be clicked.
    void ClickByName(const std::string& name) {
        InterfaceScriptTargets targets;
        std::string why;
        auto at = targets.Clickable(name, -1, &why);
        // Panels may still be moving in, so the target is looked up again each tick for up to 180
        // ticks, three seconds. The last reason is kept for the failure message.
        for (int tick = 0; !at && tick < 180; ++tick) {
            Eng().Tick();
            at = targets.Clickable(name, -1, &why);
        }
        ASSERT_TRUE(at) << name << ": " << why;
        Push(PointerEventKind::TouchDown, *at);
        Push(PointerEventKind::TouchUp, *at);
    }
    void HoldTicks(int ticks) {
        for (int i = 0; i < ticks; ++i) Eng().Tick();
    }

    // Leaves out empty entries, so the result can be shorter than gm->seasonings.
    std::vector<SeasoningController*> Pieces() const {
        std::vector<SeasoningController*> out;
        for (const auto& piece : gm->seasonings)
            if (piece) out.push_back(piece->GetComponent<SeasoningController>());
        return out;
    }

    std::unique_ptr<GameSession> session;
    Engine* gameEngine = nullptr;  // the session's, once the real path has been played
    GameManager* gm = nullptr;
};

// The limits are a fifth and four fifths of the reference, and both belong to the lower degree: 14
// of 70 is exactly 0.2 and gives "20", 56 is exactly 0.8 and gives "50". With 72, 14 is 0.194 and
// 15 is 0.208, so the step falls between the same counts.
TEST(SeasoningDegreeTest, TheCountAgainstTheReferenceAmountGivesTheDegree) {
    struct Case {
        int count, reference;
        const char* degree;
    } cases[] = {{1, 70, "20"},  {14, 70, "20"}, {15, 70, "50"}, {56, 70, "50"},
                 {57, 70, "80"}, {70, 70, "80"}, {14, 72, "20"}, {15, 72, "50"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManager::SeasoningDegree(c.count, c.reference), c.degree)
            << c.count << " of " << c.reference;
}

TEST_F(SeasoningTest, TheNextButtonSlidesTheShakerInAndTheStepWaitsForAHold) {
    StartLevel();
    ASSERT_NE(gm->SeasoningParent, nullptr);
    EXPECT_FALSE(gm->SeasoningParent->activeSelf()) << "hidden at level start";
    EXPECT_TRUE(gm->fixedSeasoning->transform().GetChild(0)->gameObject()->activeSelf())
        << "the level's topping (id 1) is the pile shown";
    PourDoneAndPressNext(kToppingLevel, kToppingMould);
    EXPECT_TRUE(gm->SeasoningParent->activeSelf());
    // The two waits bracket the slide: not finished after 0.5 s, finished by 0.9 s.
    Eng().RunSeconds(0.5f);
    EXPECT_EQ(gm->gp, GamePhase::Waiting) << "still sliding in";
    Eng().RunSeconds(0.4f);
    EXPECT_EQ(gm->gp, GamePhase::AddSeasoning);
    EXPECT_NEAR(gm->SeasoningParent->transform().localPosition().x, 0.09f, 1e-4f);

    // A second press of the next button in the same level does nothing.
    gm->SeasoningParent->transform().SetLocalPosition(Vec3(0.5f, 7, 0.25f));
    // The shaker was moved to 0.5 just before, so a second slide would show by pulling it back to
    // 0.09.
    gm->AddSeasoning();
    Eng().RunSeconds(1.0f);
    EXPECT_EQ(gm->gp, GamePhase::AddSeasoning);
    EXPECT_NEAR(gm->SeasoningParent->transform().localPosition().x, 0.5f, 1e-4f);
}

TEST_F(SeasoningTest, AToppingButtonStoresItsIndexAndSlidesTheShakerInSlowly) {
    StartLevel();
    gm->ChooseSeasoningButtonOnClick(2);
    // The default of -1 cannot be mistaken for the stored index.
    EXPECT_EQ(Store::Get().GetInt(G::GAME_SEASONING, -1), 2);
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    // This slide takes about two seconds, where the next button's takes less than one, and it ends
    // at 0.094 instead of 0.09. The tolerance of 1e-4 is tight enough to tell the two ends apart.
    Eng().RunSeconds(1.9f);
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    Eng().RunSeconds(0.2f);
    EXPECT_EQ(gm->gp, GamePhase::AddSeasoning);
    EXPECT_NEAR(gm->SeasoningParent->transform().localPosition().x, 0.094f, 1e-4f);
}

TEST_F(SeasoningTest, ALevelWithoutToppingsOrWithAnotherMouldClosesTheMouldAtOnce) {
    struct Case {
        const char* what;
        int level;
        bool wrongMould;
    } cases[] = {{"level 1 has no topping", 1, false}, {"another mould than level 7's", kToppingLevel, true}};
    for (const Case& c : cases) {
        AutoPlayOptions careless;
        careless.wrongMould = c.wrongMould;
        PlayUntil("GamePhase_CloseMould", c.level, careless);
        // The final phase alone would not show a topping step that came and went, so the whole
        // trace is searched for it.
        bool scattered = false;
        for (const PhaseChange& change : session->trace())
            scattered |= change.phase == "GamePhase_AddSeasoning";
        EXPECT_FALSE(scattered) << c.what;
        EXPECT_FALSE(gm->SeasoningParent->activeSelf()) << c.what;
        // A skipped step still counts as done.
        EXPECT_TRUE(gm->isAddSeasoningDone) << c.what;
    }
}

TEST_F(SeasoningTest, ALevelRecordTheDataLacksSkipsTheToppingsWithAMessage) {
    StartLevel();
    // Must exist before the call whose message it is to record.
    LogCapture log;
    PourDoneAndPressNext(999, kToppingMould);
    EXPECT_EQ(gm->gp, GamePhase::CloseMould);
    EXPECT_TRUE(log.Contains("no popsicle level record 999"));
    EXPECT_FALSE(gm->SeasoningParent->activeSelf());
}

TEST_F(SeasoningTest, EveryTouchStartAndEveryTimedBurstCountsAndScatters) {
    EnterStep();
    Push(PointerEventKind::TouchDown);
    // The touch start scatters at once, without waiting for the timer, and its burst of 8 to 11
    // pieces is larger than the timed ones.
    EXPECT_EQ(gm->curAddSeasonCount, 1);
    const std::size_t burst = gm->seasonings.size();
    EXPECT_GE(burst, 8u);
    EXPECT_LE(burst, 11u);
    EXPECT_TRUE(gm->isAddSeasoning);

    // A finger held still keeps scattering: one burst of one or two pieces every 0.07 s (5 ticks).
    HoldTicks(50);
    // Four ticks are 0.067 s, just short of 0.07, so a burst falls on every fifth. 50 ticks make
    // 10 bursts, and with the touch start the count is 11.
    EXPECT_EQ(gm->curAddSeasonCount, 11);
    EXPECT_GE(gm->seasonings.size(), burst + 10);
    EXPECT_LE(gm->seasonings.size(), burst + 20);
    Push(PointerEventKind::TouchUp);
    EXPECT_EQ(gm->curAddSeasonCount, 11) << "the release scatters nothing";
}

TEST_F(SeasoningTest, TheShakerStaysInItsBandWhateverTheFingerDoes) {
    EnterStep();
    Push(PointerEventKind::TouchDown, Vec2(375, 500));
    // Runs from far left of the screen to far right of it, so both the clamping and the free range
    // in between are tried. Height and depth must stay at 7 and 0.25 throughout.
    for (float x : {-2000.0f, 0.0f, 375.0f, 750.0f, 3000.0f}) {
        Push(PointerEventKind::TouchMove, Vec2(x, 500));
        const Vec3 local = gm->SeasoningParent->transform().localPosition();
        EXPECT_GE(local.x, -0.7f) << x;
        EXPECT_LE(local.x, 0.9f) << x;
        EXPECT_FLOAT_EQ(local.y, 7) << x;
        EXPECT_FLOAT_EQ(local.z, 0.25f) << x;
    }
    Push(PointerEventKind::TouchMove, Vec2(-2000, 500));
    const float farOne = gm->SeasoningParent->transform().localPosition().x;
    Push(PointerEventKind::TouchMove, Vec2(3000, 500));
    const float farOther = gm->SeasoningParent->transform().localPosition().x;
    // From -0.7 to 0.9 is 1.6. The absolute value leaves open which screen side matches which end
    // of the band.
    EXPECT_NEAR(std::abs(farOther - farOne), 1.6f, 1e-4f) << "both ends of the band are reached";
}

TEST_F(SeasoningTest, TheJarShakesAndComesBackToRestWhileTheShakerIsSteered) {
    EnterStep();
    // Read before the touch, while nothing shakes the jar yet.
    const Vec3 rest = gm->seasoningContainer->transform().localPosition();
    Push(PointerEventKind::TouchDown);
    float lowest = rest.y;
    for (int i = 0; i < 120; ++i) {
        // The finger runs from 300 to 495 in steps of 5 and jumps back every 40 ticks, so the
        // shaker is being moved for the whole two seconds of shaking.
        Push(PointerEventKind::TouchMove, Vec2(300.0f + static_cast<float>(i % 40) * 5.0f, 500));
        lowest = std::min(lowest, gm->seasoningContainer->transform().localPosition().y);
    }
    Push(PointerEventKind::TouchUp);
    // Gives a shake still under way at the release time to finish.
    Eng().RunSeconds(0.5f);
    EXPECT_LT(lowest, rest.y - 0.2f) << "the jar went down";
    const Vec3 after = gm->seasoningContainer->transform().localPosition();
    EXPECT_NEAR(after.x, rest.x, 1e-4f);
    // The tight tolerance also reveals small offsets that would add up over many shakes.
    EXPECT_NEAR(after.y, rest.y, 1e-4f);
    EXPECT_NEAR(after.z, rest.z, 1e-4f);
}

TEST_F(SeasoningTest, ReachingTheCountWaitsHalfASecondThenTheShakerLeaves) {
    EnterStep();
    Push(PointerEventKind::TouchDown);
    int ticks = 0;
    // The loop should end after 345 ticks; 2000 is there to stop it if the count is never reached.
    while (gm->gp == GamePhase::AddSeasoning && ticks < 2000) {
        Eng().Tick();
        ++ticks;
    }
    EXPECT_EQ(gm->curAddSeasonCount, gm->AddSeasoningCount);
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    // 69 timed bursts after the touch start, one every fifth tick.
    EXPECT_EQ(ticks, 69 * 5);
    const std::size_t pieces = gm->seasonings.size();

    // Touches in the next half second have no effect.
    Push(PointerEventKind::TouchUp);
    // A tap would normally add one to the count and a burst of pieces, so unchanged numbers show
    // that input is ignored here.
    Tap();
    EXPECT_EQ(gm->curAddSeasonCount, gm->AddSeasoningCount);
    EXPECT_EQ(gm->seasonings.size(), pieces);
    const float before = gm->SeasoningParent->transform().localPosition().x;
    // With the three ticks spent on the touches this is about 0.3 s after the last burst, still
    // inside the half second.
    Eng().RunSeconds(0.25f);
    EXPECT_FLOAT_EQ(gm->SeasoningParent->transform().localPosition().x, before) << "not yet";
    EXPECT_EQ(gm->gp, GamePhase::Waiting);
    Eng().RunSeconds(1.2f);
    EXPECT_NEAR(gm->SeasoningParent->transform().localPosition().x, -10, 1e-3f) << "slid back out";
    EXPECT_TRUE(gm->isCloseMoulding) << "the mould closed";
}

TEST_F(SeasoningTest, TheNextButtonIsOfferedAfterMoreThanThreeScattersAndClosesTheMould) {
    EnterStep();
    ASSERT_NE(gm->tapPanel, nullptr);
    ASSERT_NE(gm->tapPanel->toNextBtn, nullptr);
    GameObject& next = *gm->tapPanel->toNextBtn->gameObject();
    // Single taps keep the count exact, as a held finger would add timed bursts.
    for (int i = 0; i < 3; ++i) Tap();
    Eng().RunSeconds(0.5f);
    EXPECT_EQ(gm->curAddSeasonCount, 3);
    EXPECT_FALSE(next.activeInHierarchy()) << "three scatters are not enough";
    // The fourth scatter is the first one above three.
    Tap();
    Eng().RunSeconds(0.5f);
    EXPECT_TRUE(next.activeInHierarchy());

    // Pressing it ends the step early: the mould closes and the scatter count is reported.
    ClickByName("toNextBtn");
    Eng().RunSeconds(0.2f);
    EXPECT_EQ(gm->gp, GamePhase::CloseMould);
    // The event's value is made of the level and the scatter count, here "Level_7_4" after four
    // taps.
    const AnalyticsEvent reported{"um_add_seasoning", "Level_" + std::to_string(kToppingLevel) + "_4"};
    const auto& events = Analytics::Get().events();
    EXPECT_NE(std::find(events.begin(), events.end(), reported), events.end());
    Eng().RunSeconds(1.0f);
    EXPECT_NEAR(gm->SeasoningParent->transform().localPosition().x, -10, 1e-3f) << "the shaker slid out";
}

TEST_F(SeasoningTest, PiecesOverThePopsicleLandAndStraysAreHiddenAtTheOpening) {
    EnterStep();
    // Sweep the shaker over the whole band so that some pieces miss the popsicle.
    Push(PointerEventKind::TouchDown, Vec2(0, 500));
    // i % 45 times 17 runs from 0 to 748, so the finger crosses the 750 wide screen twice in 90
    // ticks.
    for (int i = 0; i < 90; ++i)
        Push(PointerEventKind::TouchMove, Vec2(static_cast<float>(i % 45) * 17.0f, 500));
    Push(PointerEventKind::TouchUp);
    // Time for the last pieces to fall and come to rest; the height checks below hold for resting
    // pieces only.
    Eng().RunSeconds(3.0f);

    int landed = 0, strays = 0;
    for (SeasoningController* piece : Pieces()) {
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(piece->settled()) << "every piece came to rest";
        EXPECT_EQ(piece->transform().parent(), &GameScene::instance->mouldController->bottom->transform())
            << "it travels with the mould";
        (piece->isTrigger ? landed : strays) += 1;
        const Vec3 p = piece->transform().position();
        // The mould's top (the popsicle's face over the cavity, |x| < 0.545, |z| < 0.255) is at 8.2, the
        // cavity's walls end at 8.24, the table top is at 7.9; pieces rest on them by their radius.
        const bool onTop = p.y > 8.2f && p.y < 8.24f;
        const bool onRim = p.y > 8.24f && p.y < 8.3f;
        const bool onTable = p.y > 7.9f && p.y < 7.96f;
        EXPECT_TRUE(onTop || onRim || onTable) << p.y;
        // Narrower than the cavity by 0.045 on each side, which leaves out pieces at the edge,
        // where touching the popsicle or missing it are both possible.
        const bool wellInside = std::abs(p.x) < 0.5f && std::abs(p.z) < 0.21f;
        // A piece lying well inside the popsicle has landed; one that never touched it lies elsewhere.
        if (onTop && wellInside) {
            EXPECT_TRUE(piece->isTrigger) << p.x << " " << p.z;
        }
        if (!piece->isTrigger) {
            EXPECT_FALSE(onTop && wellInside) << p.x << " " << p.z;
        }
    }
    // Both kinds must occur, or the hiding check at the end would prove nothing for one of them.
    EXPECT_GT(landed, 10);
    EXPECT_GT(strays, 0);
    EXPECT_EQ(PhysicsSystem::Get().world().AwakeBodyCount(), 0);

    gm->DestoryUnTriggerSeasoning();
    // Strays are switched off, not removed: they are still in the list, and exactly the landed
    // pieces remain active.
    for (SeasoningController* piece : Pieces())
        EXPECT_EQ(piece->gameObject()->activeSelf(), piece->isTrigger);
}

TEST_F(SeasoningTest, TheTakenOutPopsicleWearsTheOverlayOfTheDegreeReached) {
    struct Case {
        int taps;
        const char* degree;
    } cases[] = {{14, "20"}, {15, "50"}, {57, "80"}};
    // The taps sit on both sides of the first limit and just above the second: of 70, 14 gives
    // "20", 15 gives "50" and 57 gives "80".
    for (const Case& c : cases) {
        EnterStep();
        for (int i = 0; i < c.taps; ++i) Tap();
        ASSERT_EQ(gm->curAddSeasonCount, c.taps);
        // A handle turns false once its object is destroyed, so it can be tested after the pieces
        // are gone, which a plain pointer could not.
        Handle<GameObject> firstPiece(gm->seasonings.front());
        // The next button closes the mould; the player freezes and takes the popsicle out.
        ClickByName("toNextBtn");
        // The press on the button must not count as one more scatter, since that would lift 14 to
        // 15 and change the degree.
        ASSERT_EQ(gm->curAddSeasonCount, c.taps);
        // A new player takes over the running session from the closed mould onwards.
        AutoPlayer player(*session, AutoPlayOptions{});
        for (int tick = 0; GameSession::Phase() != "GamePhase_FinishOpenMould" && tick < 60 * 60; ++tick) {
            ASSERT_EQ(player.BeforeTick(), AutoPlayer::Status::Running) << player.failure();
            session->Tick();
        }
        ASSERT_NE(gm->popsicle, nullptr);
        const std::string name = std::string("PopsicleSeasoning_Model3_") + c.degree + "_1(Clone)";
        Transform* overlay = nullptr;
        // The overlay is found by name among the popsicle's children; the name holds the model,
        // the degree and the topping's id, and must match in full.
        for (Transform* child : gm->popsicle->transform().children())
            if (child->gameObject()->name() == name) overlay = child;
        ASSERT_NE(overlay, nullptr) << name;
        EXPECT_EQ(overlay->localPosition(), Vec3(0));
        EXPECT_TRUE(gm->seasonings.empty());
        EXPECT_FALSE(firstPiece) << "the scattered pieces are gone";
    }
}

TEST_F(SeasoningTest, WithoutAScatterThePopsicleWearsNoOverlay) {
    EnterStep();
    // The count is still 0 here, and that gives no overlay at all instead of the lowest degree.
    EXPECT_EQ(gm->CreateSeasoningOverlay(), nullptr);
}

TEST_F(SeasoningTest, PiecesTakeThePaletteColoursWithOneSharedMaterialPerColour) {
    EnterStep();
    Push(PointerEventKind::TouchDown);
    // 200 ticks make 40 timed bursts, so the count is 41 and stays below the 70 that would end the
    // step.
    HoldTicks(200);
    Push(PointerEventKind::TouchUp);
    std::set<const Material*> materials;
    for (SeasoningController* piece : Pieces()) {
        const auto material = piece->gameObject()->GetComponent<Renderer>()->material();
        // Collected by address, so pieces sharing a material add a single entry.
        materials.insert(material.get());
        const Color c = material->color();
        bool inPalette = false;
        for (const Color& p : GameScene::instance->cameraBackground) inPalette |= c == p;
        EXPECT_TRUE(inPalette);
    }
    // At least 48 pieces are out by now, 8 from the touch and 40 from the timer. One material per
    // piece would give that many entries, while sharing keeps them within the palette's size.
    EXPECT_LE(materials.size(), GameScene::instance->cameraBackground.size());
    // More than one, so the pieces do not all end up in the same colour.
    EXPECT_GT(materials.size(), 1u);
}

}  // namespace
}  // namespace df
