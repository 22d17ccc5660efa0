// McFlurry levels played headless through the real input path: the topping bottles and their pieces,
// the shake button and the count that ends the toppings, stirring in strokes and its bar, the glass,
// spoon and arrow and the stars they give, and a topping, glass and spoon added to the data alone.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/input/Input.h"
#include "engine/input/Script.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/G.h"
#include "game/foods/McCupSetting.h"
#include "game/foods/McFlurryShakeMachineController.h"
#include "game/foods/SeasoningController.h"
#include "game/level/GameManager.h"
#include "game/ui/ChurnSliderController.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "game/world/Guest.h"
#include "tests/scenario/CupFoodKit.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

// Level 21 of the shipped data is the first McFlurry: one taste (Milk), glass 1, spoon 1, topping 1.
constexpr int kFirstMcFlurryLevel = 21;
// Leaves the game at the start of AddMcSeasoning with no bottle touched yet, so each test picks
// its own. The Milk button fits the one taste of level 21; a level with other tastes needs its own
// script.
const char* kToTheToppings =
    "until StartOpenMould 10\n"
    "down\n"
    "up\n"
    "until ChooseModel 5\n"
    "wait 1.5\n"  // the soft-serve machine slides in
    "pick EmitterButtons Milk\n"
    "until PourWater 5\n"
    "down\n"
    "hold 3.5\n"
    "up\n"
    "wait 1.5\n"
    "click toAddSeasoningBtn\n"
    "until AddMcSeasoning 5\n";

// The helpers all drive the one session, so scripts, direct touches and the built-in player can be
// mixed within a test, each going on from the game time at which the last one stopped.
class McFlurryScenarioTest : public CupFoodScenarioTest {
  protected:
    // Begin drops the running session before it makes the next, so a test may call this
    // repeatedly, but pointers into the earlier level must not be used afterwards. Edited data has
    // to be mounted before the call.
    void StartLevel(int level = kFirstMcFlurryLevel) {
        SessionOptions options;
        options.fresh = true;
        options.level = level;
        Begin(options);
    }
    // Unlike PlayScript, this gives up after maxSeconds of game time. A script that does not
    // parse, a command that fails and a run out of time all return false with the reason in
    // failure, which is why callers stream it into their assertions.
    bool Play(const std::string& script, double maxSeconds = 120) {
        ScriptError error;
        auto commands = ParseScript(script, &error);
        if (!commands) {
            failure = "line " + std::to_string(error.line) + ": " + error.message;
            return false;
        }
        InterfaceScriptTargets targets([] { return GameSession::Phase(); });
        ScriptPlayer player(std::move(*commands), session->engine().input(), targets);
        const double end = session->time() + maxSeconds;
        while (session->time() < end) {
            // The player acts before the tick, so that tick already sees its input. A finished
            // script returns at once without a further tick.
            const auto status = player.BeforeTick(session->time());
            if (status == ScriptPlayer::Status::Done) return true;
            if (status == ScriptPlayer::Status::Failed) {
                failure = player.failure();
                return false;
            }
            session->Tick();
        }
        failure = "the script ran out of time";
        return false;
    }
    // Ticks until done says so (asked once before each tick); false after seconds of game time.
    bool TickUntil(const std::function<bool()>& done, double seconds = 10) {
        // The condition is not asked again after the last tick, so a state reached only on that
        // tick still counts as false. Some callers also drive the built-in player from inside the
        // condition, so it must stay at one call per tick.
        const double end = session->time() + seconds;
        while (session->time() < end) {
            if (done()) return true;
            session->Tick();
        }
        return false;
    }
    void Wait(double seconds) { session->RunSeconds(seconds); }
    // The built-in player plays the level until it reaches the phase; false after seconds of game time.
    bool AutoPlayUntil(GamePhase phase, double seconds = 60) {
        AutoPlayer player(*session, AutoPlayOptions{});
        return TickUntil(
            [&] {
                // The phase is looked at before the player acts, so the player adds no input once
                // the phase is there. The level is read anew each time because it may not exist
                // during the first ticks.
                GameManager* level = GameManager::instance;
                if (level && level->gp == phase) return true;
                player.BeforeTick();
                return false;
            },
            seconds);
    }

    // Looked up through the current scene at each call, so it stays right after a restart. The
    // level's scene must be loaded, as nothing here checks for null.
    static McCupSetting& cup() { return *GameScene::instance->mcCup->GetComponent<McCupSetting>(); }
    // Over the cup's middle: where a player holds to pour the toppings into it.
    Vec2 OverTheCup() const { return ScreenOf(cup().mcSeasoningCenter->position()); }
    bool ShakeButtonShown() const {
        return gm().tapPanel->toShakeBtn && gm().tapPanel->toShakeBtn->gameObject()->activeSelf();
    }
};

TEST_F(McFlurryScenarioTest, TheFirstBottlePouredIsTheOnlyOneAndOnlyAReplacingBottleGrows) {
    StartLevel();
    ASSERT_TRUE(Play(kToTheToppings)) << failure;
    // Three different toppings on the shelf, the level's own among them.
    std::set<std::string> names;
    // The set drops equal names, so a size of three proves that all three bottles differ.
    for (int i = 0; i < 3; ++i) names.insert(Bottle(i)->name());
    EXPECT_EQ(names.size(), 3u);
    EXPECT_TRUE(names.count("1(Clone)")) << "the level's topping is on the shelf";

    TouchBottle(0);
    Wait(1.0);
    ASSERT_EQ(gm().curMcSeasoningBottle.get(), Bottle(0));
    EXPECT_NEAR(Bottle(0)->transform().localScale().x, 0.8f, 1e-4f) << "the first bottle keeps its size";
    EXPECT_TRUE(gm().isSelectMcBottle);

    TouchBottle(1);
    // The wait lets the bottles finish moving before their sizes and places are read.
    Wait(1.0);
    ASSERT_EQ(gm().curMcSeasoningBottle.get(), Bottle(1));
    EXPECT_NEAR(Bottle(1)->transform().localScale().x, 1.0f, 1e-4f) << "a replacing bottle grows";
    EXPECT_NEAR(Bottle(0)->transform().localScale().x, 0.8f, 1e-4f);
    // A local position of zero means the bottle sits exactly at the origin of its parent, the
    // slot.
    EXPECT_LT(glm::length(Bottle(0)->transform().localPosition()), 1e-4f) << "the first went back to its slot";

    // Pouring begins: from then on no other bottle can be picked.
    Down(OverTheCup());
    // Short, but long enough for at least one pour event, which is what locks the choice of
    // bottle; the count is checked below.
    Wait(0.3);
    Up();
    EXPECT_TRUE(gm().isCanNotSelectNextBottle);
    EXPECT_GT(gm().curAddMcSeasoningCount, 0);
    TouchBottle(2);
    Wait(1.0);
    EXPECT_EQ(gm().curMcSeasoningBottle.get(), Bottle(1));
    EXPECT_NEAR(Bottle(2)->transform().localScale().x, 0.8f, 1e-4f);
}

TEST_F(McFlurryScenarioTest, FourPourEventsAndALiftOfferTheShakeButtonThreeDoNot) {
    StartLevel();
    ASSERT_TRUE(Play(kToTheToppings)) << failure;
    TouchBottle(0);
    Wait(1.0);
    Down(OverTheCup());
    // Stopping on the count rather than after a fixed time lifts the finger at exactly three
    // events, one short of the four that are needed.
    ASSERT_TRUE(TickUntil([] { return gm().curAddMcSeasoningCount == 3; }));
    Up();
    // Gives a button that comes late the time to show, so the check below does not pass merely by
    // looking too early.
    Wait(0.6);
    EXPECT_FALSE(ShakeButtonShown()) << "three pour events are not enough";
    Down(OverTheCup());
    ASSERT_TRUE(TickUntil([] { return gm().curAddMcSeasoningCount == 4; }));
    Up();
    EXPECT_TRUE(ShakeButtonShown());
    // It slides in from the screen's edge; pressed, it ends the toppings.
    ASSERT_TRUE(Play("wait 0.6\nclick toShakeBtn\nuntil McShaking 5")) << failure;
    // Still four: pressing the button is not counted as another pour.
    EXPECT_EQ(gm().curAddMcSeasoningCount, 4);
}

TEST_F(McFlurryScenarioTest, TheFiftiethPourEventEndsTheToppingsWithoutAButton) {
    StartLevel();
    ASSERT_TRUE(Play(kToTheToppings)) << failure;
    TouchBottle(0);
    Wait(1.0);
    Down(OverTheCup());
    // One unbroken hold has to bring all fifty events within the default 10 s. The loop stops at
    // the first phase that differs, so the short Waiting step is caught before the stirring
    // starts.
    ASSERT_TRUE(TickUntil([] { return gm().gp != GamePhase::AddMcSeasoning; }));
    EXPECT_EQ(gm().gp, GamePhase::Waiting);
    EXPECT_EQ(gm().curAddMcSeasoningCount, 50);
    // The finger still down: the stirring begins with it.
    ASSERT_TRUE(TickUntil([] { return gm().gp == GamePhase::McShaking; }, 3));
    Up();
    // The soft ice stopped moving when the toppings began.
    EXPECT_GT(gm().os->parameters().damping, 0.999f);
}

TEST_F(McFlurryScenarioTest, PiecesWithinTwoTenthsOfTheCupCentreAreKeptTheOthersGo) {
    StartLevel();
    ASSERT_TRUE(Play(kToTheToppings)) << failure;
    TouchBottle(0);
    Wait(1.0);
    Down(OverTheCup());
    ASSERT_TRUE(TickUntil([] { return gm().curAddMcSeasoningCount >= 6; }));
    Up();
    Wait(0.5);
    ASSERT_GE(gm().mcSeasonings.size(), 2u);
    // Two pieces that landed on the ice, one 0.2 and one 0.25 to the side of the centre.
    const Vec3 centre = cup().mcSeasoningCenter->position();
    GameObject* near = gm().mcSeasonings[0].get();
    GameObject* far = gm().mcSeasonings[1].get();
    ASSERT_TRUE(near && far);
    // Both pieces get the same height and depth, so only the sideways offset tells them apart.
    // With 0.05 of depth the near piece is about 0.206 from the centre measured flat, so a limit
    // of 0.2 on that distance would drop it, while one on the sideways offset keeps it.
    for (auto [piece, dx] : {std::pair{near, 0.2f}, std::pair{far, 0.25f}}) {
        // With its colliders off and its body kinematic, physics cannot push the piece from its
        // set place while the script below runs.
        for (Collider* c : piece->GetComponents<Collider>()) c->SetEnabled(false);
        if (auto* body = piece->GetComponent<Rigidbody>()) body->SetKinematic(true);
        piece->transform().SetPosition(centre + Vec3(dx, 0.4f, 0.05f));
        piece->GetComponent<SeasoningController>()->isTrigger = true;
    }
    // Taken before the button is pressed, because the pieces may be gone afterwards. A handle
    // turns empty when its object is destroyed, where a plain pointer would dangle.
    Handle<GameObject> nearHolder(near->transform().parent()->gameObject());
    Handle<GameObject> farHolder(far->transform().parent()->gameObject());
    ASSERT_TRUE(Play("wait 0.6\nclick toShakeBtn\nwait 1.2")) << failure;
    EXPECT_FALSE(farHolder) << "0.25 from the centre: destroyed";
    ASSERT_TRUE(nearHolder) << "0.2 from the centre: kept";
    EXPECT_EQ(nearHolder->transform().parent(), cup().mcSeasoningCenter.get());
}

TEST_F(McFlurryScenarioTest, StirringInShortStrokesAddsUpAndTheBarsPicturesTurnAtTheThirds) {
    StartLevel();
    ASSERT_TRUE(Play(kToTheToppings)) << failure;
    // The 0.6 s hold must bring at least four pour events, or there would be no shake button to
    // click.
    ASSERT_TRUE(Play("touch 1(Clone)\nwait 1\ndown\nhold 0.6\nup\nwait 0.6\nclick toShakeBtn\nuntil McShaking 5\n"
                     "wait 0.3"))
        << failure;
    ChurnSliderController& bar = *gm().tapPanel->churnSliderController;
    ASSERT_EQ(bar.drinkImages.size(), 3u);
    // Icon 0 is the picture of a cup not yet turned; icon 1 is the turned picture of the first cup
    // and icon 2 that of the second.
    auto shows = [&](int image, int icon) { return bar.drinkImages[image]->sprite == bar.drinkIcons[icon]; };
    EXPECT_TRUE(bar.gameObject()->activeSelf());
    EXPECT_TRUE(gm().curMcFlurry) << "the solid McFlurry is in the cup";

    ASSERT_TRUE(Play("down\nhold 1.1\nup\nwait 0.3")) << failure;
    EXPECT_EQ(gm().gp, GamePhase::McShaking);
    // 1.1 of the 3 s is about 0.37, just past the first third.
    EXPECT_NEAR(gm().mcShakingSumTime, 1.1f, 0.02f);
    EXPECT_TRUE(shows(0, 1) && shows(1, 0) && shows(2, 0)) << "past one third: the first cup turned";
    const int retired = gm().particleIndex;
    EXPECT_GT(retired, 0) << "the soft ice goes into the McFlurry while stirring";

    ASSERT_TRUE(Play("down\nhold 1.1\nup\nwait 0.3")) << failure;
    EXPECT_EQ(gm().gp, GamePhase::McShaking) << "2.2 s of stirring are not the 3 s";
    // Two strokes of 1.1 s make 2.2 s, about 0.73 of the whole: past the second third but short of
    // the end.
    EXPECT_NEAR(gm().mcShakingSumTime, 2.2f, 0.03f) << "lifting the finger keeps the time stirred";
    EXPECT_GT(gm().particleIndex, retired) << "the removal goes on where it stopped";
    EXPECT_TRUE(shows(0, 1) && shows(1, 2) && shows(2, 0)) << "past two thirds: the second cup turned";

    // About 0.8 s of stirring is left, so the limit of 1.1 s leaves little room for a stroke that
    // started again from zero.
    ASSERT_TRUE(Play("down\nuntil McChooseGlass 1.1\nup")) << failure;
    EXPECT_GT(gm().mcShakingSumTime, 3.0f);
    EXPECT_LT(gm().mcShakingSumTime, 3.1f) << "the third stroke ends the stirring as the 3 s are passed";
    EXPECT_NEAR(gm().curMcFlurry->transform().localScale().y, 1.0f, 1e-4f) << "grown to full size";
}

// The three flags are the mistakes the built-in player is told to make, the numbers what must come
// out. For glass and spoon 1 means right, while for skill 1 means the arrow missed the band. Stars
// are not simply three less the mistakes: one mistake leaves 2, all three still leave 1.
struct CarelessCase {
    const char* name;
    bool wrongGlass, wrongSpoon, missBand;
    int glass, spoon, skill, stars;
};

TEST_F(McFlurryScenarioTest, GlassSpoonAndArrowGiveTheStars) {
    const CarelessCase cases[] = {
        {"all right", false, false, false, 1, 1, 0, 3},
        {"wrong glass", true, false, false, 0, 1, 0, 2},
        {"wrong spoon", false, true, false, 1, 0, 0, 2},
        {"arrow outside the band", false, false, true, 1, 1, 1, 2},
        {"all wrong", true, true, true, 0, 0, 1, 1},
    };
    for (const CarelessCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartLevel();
        AutoPlayOptions options;
        options.wrongGlass = c.wrongGlass;
        options.wrongSpoon = c.wrongSpoon;
        options.missBand = c.missBand;
        std::vector<LevelReport> reports;
        ASSERT_EQ(Autoplay(options, &reports), AutoPlayer::Status::Done) << failure;
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].food, "McFlurry");
        // The default of -1 keeps a value that was never written from passing as 0, which is a
        // real result here.
        EXPECT_EQ(store().GetInt(G::GAME_RESULT_GLASS, -1), c.glass);
        EXPECT_EQ(store().GetInt(G::GAME_RESULT_SPOON, -1), c.spoon);
        EXPECT_EQ(store().GetInt(G::GAME_CUI_SKILL, -1), c.skill);
        EXPECT_EQ(reports[0].stars, c.stars);
    }
}

TEST_F(McFlurryScenarioTest, TheServedCupEndsInTheGuestsHandAtItsOwnSize) {
    StartLevel();
    AutoPlayOptions options;
    AutoPlayer player(*session, options);
    ASSERT_TRUE(TickUntil(
        [&] {
            player.BeforeTick();
            GameManager* level = GameManager::instance;
            // Level, panel and results come into being one after another during the run, so each
            // is checked before the next is read.
            return level && level->tapPanel && level->tapPanel->results && level->tapPanel->results->activeSelf();
        },
        90));
    Transform& served = GameScene::instance->mcCup->transform();
    ASSERT_TRUE(gm().curGuest);
    EXPECT_EQ(served.parent(), gm().curGuest->mcFlurryPoint);
    EXPECT_LT(glm::length(served.localPosition()), 1e-4f);
    // The scale in the world, with that of all parents included, so a scaled hand or guest would
    // show here.
    EXPECT_NEAR(served.lossyScale().x, 1.0f, 1e-3f);
    // The result camera draws the cup and everything in it.
    EXPECT_EQ(cup().body->gameObject()->layer(), Layers::NameToLayer("targetMcFlurry2"));
    EXPECT_EQ(gm().curMcSpoon->layer(), Layers::NameToLayer("targetMcFlurry2"));
    // The glass took the cup body's place and the spoon stands on the rim.
    EXPECT_FALSE(cup().body->gameObject()->activeSelf());
    EXPECT_TRUE(gm().curMcGlass && gm().curMcSpoon);
}

TEST_F(McFlurryScenarioTest, ASecondSpoonTapIsIgnoredAndTheArrowStopsOnTheFirstTouch) {
    StartLevel();
    ASSERT_TRUE(AutoPlayUntil(GamePhase::McChooseSpoon));
    // The built-in player may have stopped with its finger down, and the touches below must start
    // from a lifted one.
    Up();  // whatever the player was doing
    ASSERT_TRUE(Play("wait 0.6")) << failure;
    GameObject* row = gm().tapPanel->SpoonButtons.get();
    const Vec2 first = InterfaceLookup::Centre(*row->transform().GetChild(0)->gameObject());
    const Vec2 second = InterfaceLookup::Centre(*row->transform().GetChild(1)->gameObject());
    Down(first);
    Up();
    // The second button is tapped straight after the first, before the game has been waited on to
    // reach the next phase.
    Down(second);
    Up();
    ASSERT_TRUE(RunUntil("GamePhase_McLocateSpoon", 3));
    Transform* spoonPos = cup().spoonPos.get();
    EXPECT_EQ(spoonPos->childCount(), 1) << "one spoon only";
    // The stored name ending in "0" belongs to the first button, so the check holds whichever
    // spoon the level put there.
    EXPECT_EQ(gm().curMcSpoon->name(), store().GetString(G::GAME_MCFLURRY_SPOON_NAME + "0", "") + "(Clone)");
    // The first touch stops the arrow; the level moves on and a second touch does nothing more.
    Down(Vec2(375, 300));
    Up();
    EXPECT_EQ(gm().gp, GamePhase::Waiting);
    const float stopped = gm().tapPanel->decorateSliderController->GetCurPercent();
    Wait(0.3);
    EXPECT_FLOAT_EQ(gm().tapPanel->decorateSliderController->GetCurPercent(), stopped) << "the arrow stands";
}

// A tall screen's camera sees further up than the portrait one: in the spoon step's close-up the plane
// in the background colour must still reach the picture's top edge, or a band of another colour shows.
TEST_F(McFlurryScenarioTest, OnATallScreenTheCloseUpsPlaneReachesTheTopEdge) {
    StartLevel();
    ASSERT_TRUE(AutoPlayUntil(GamePhase::McLocateSpoon));
    GameObject* plane = gm().EnterSoildColorPlane;
    ASSERT_TRUE(plane && plane->activeInHierarchy());
    const Mesh& mesh = *plane->GetComponent<MeshFilter>()->sharedMesh();
    float half = 0;
    // The largest x or z of any vertex is half the plane's side. It is compared directly with
    // world distances below, which counts on a plane of scale one lying along the world's axes.
    for (const Vec3& v : mesh.vertices) half = std::max({half, std::fabs(v.x), std::fabs(v.z)});
    const Vec3 centre = plane->transform().position();
    // The screen size is shared by everything that runs, so it is kept here and put back at the
    // end.
    const int width = Screen::width(), height = Screen::height();
    Screen::SetSize(1080, 2340);
    const Camera& camera = *gm().mainCamera;
    for (const float x : {0.0f, 0.5f, 1.0f}) {
        // The same picture point at depths 1 and 2 gives two points on one line of sight; the loop
        // takes the left end, middle and right end of the top edge.
        const Vec3 a = camera.ViewportToWorldPoint({x, 1.0f, 1.0f}),
                   b = camera.ViewportToWorldPoint({x, 1.0f, 2.0f});
        const Vec3 along = b - a;
        // A line of sight that is level or rises would never meet the plane ahead of the camera,
        // and the division below would mean nothing.
        ASSERT_LT(along.y, 0.0f) << "the top edge looks down at " << x;
        // Follows the line down to the plane's height. With a.y at 5, along.y at -0.5 and the
        // plane at 1, the factor is (1 - 5) / -0.5 = 8.
        const Vec3 hit = a + along * ((centre.y - a.y) / along.y);
        EXPECT_LT(std::fabs(hit.x - centre.x), half) << x;
        EXPECT_LT(std::fabs(hit.z - centre.z), half) << x;
    }
    Screen::SetSize(width, height);
}

TEST_F(McFlurryScenarioTest, TheChurnMachineCarriesThePotChosenInTheShop) {
    StartLevel();
    // Set after the session has begun and before the run to StartOpenMould, by which time the
    // machine must carry the pot.
    store().SetInt(G::CYCLONE_POT, 2);
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    Transform* pots = GameScene::instance->mcChurnMachine->GetComponent<McFlurryShakeMachineController>()
                          ->potParent.get();
    ASSERT_TRUE(pots);
    // Exactly one child: the chosen pot stands alone, not beside a default one.
    ASSERT_EQ(pots->childCount(), 1);
    EXPECT_EQ(pots->GetChild(0)->gameObject()->name(), "McPot2(Clone)");
}

// A topping, a glass and a spoon that only the data knows: the level asks for them and is played
// with them, no code added.
TEST_F(McFlurryScenarioTest, AToppingGlassAndSpoonAddedToTheDataArePlayed) {
    // Must come before StartLevel, so that the new session reads its content from the edited copy.
    MountEditedData([](nlohmann::json& data) {
        data["mcSeasonings"].push_back({{"id", 5}, {"seasoningBottleName", "5"}, {"seasonModelName", "Seasoning5"}});
        data["mcGlasses"].push_back(
            {{"id", 5}, {"glassName", "glass5"}, {"glassIconName", "mcglass_5"}, {"VIPname", 0}});
        data["mcSpoons"].push_back(
            {{"id", 5}, {"spoonName", "spoon5"}, {"spoonIconName", "mcspoon_5"}, {"VIPname", 0}});
        for (auto& level : data["mcFlurryLevelDatas"]) {
            // The ids in this list are its own: the entry with id 1 is the one that game level 21
            // plays.
            if (level["id"] != 1) continue;
            level["seasoningId"] = 5;
            level["glassId"] = 5;
            level["spoonId"] = 5;
        }
    });
    StartLevel();
    std::vector<LevelReport> reports;
    AutoPlayer player(*session, AutoPlayOptions{});
    // Bottle and McFlurry exist only during part of the run, so they are watched on every tick and
    // remembered for the checks at the end.
    bool sawBottle = false, sawTopping = false;
    ASSERT_TRUE(TickUntil(
        [&] {
            // A player that stops early also ends the loop with true; the check on the number of
            // reports then catches it and prints the player's reason.
            if (player.BeforeTick() != AutoPlayer::Status::Running) return true;
            GameManager* level = GameManager::instance;
            if (!level) return false;
            for (const auto& bottle : level->curSeasoningBottles)
                sawBottle = sawBottle || (bottle && bottle->name() == "5(Clone)");
            if (level->curMcFlurry && level->curMcFlurry->transform().childCount() > 0) {
                Transform& models = *level->curMcFlurry->transform().GetChild(0);
                // Topping id 5 belongs to the fifth model, at index 4, and the first model must be
                // off. This is assigned anew on each tick with a McFlurry that has children, so
                // the last reading counts, whereas one sighting of the bottle is enough.
                sawTopping = models.childCount() == 5 && models.GetChild(4)->gameObject()->activeSelf() &&
                             !models.GetChild(0)->gameObject()->activeSelf();
            }
            return !player.reports().empty();
        },
        90));
    // Taken away ahead of the checks below, so that one of them failing cannot leave the edited
    // data mounted for the next test.
    Resources::ClearMounts();
    ASSERT_EQ(player.reports().size(), 1u) << player.failure();
    EXPECT_TRUE(sawBottle) << "the new topping's bottle stood on the shelf";
    EXPECT_TRUE(sawTopping) << "the McFlurry showed the new topping's model";
    // The model's name from the data is stored under a key that ends in the topping's id.
    EXPECT_EQ(store().GetString(G::GAME_MC_SEASONING + "5", ""), "Seasoning5");
    EXPECT_EQ(store().GetInt(G::GAME_RESULT_GLASS, -1), 1) << "the new glass was offered and picked";
    EXPECT_EQ(store().GetInt(G::GAME_RESULT_SPOON, -1), 1) << "the new spoon was offered and picked";
    EXPECT_EQ(player.reports()[0].stars, 3);
}

}  // namespace
}  // namespace df::testing
