// Whole popsicle levels through the real input path: the built-in player (or a script) presses,
// holds and clicks; the checks read the phase trace, the persisted keys and the analytics events.

#include <algorithm>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Script.h"
#include "engine/platform/AdNetwork.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/ModelParam.h"
#include "game/level/GameManager.h"
#include "game/level/PhaseTable.h"
#include "game/level/PopsicleSetting.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

class LevelScenario : public ScenarioTest {
  protected:
    // A session whose first level is the global level n (the store is empty otherwise).
    void BeginAtLevel(int n, SessionOptions options = {}) {
        Begin(std::move(options));
        if (n != 1) store().SetInt(G::GAME_LEVEL, n);
    }
    static bool InPhase(GamePhase phase) {
        GameManager* gm = GameSession::Level();
        return gm && gm->gp == phase;
    }
    // Game seconds of each visit to a phase, in order.
    std::vector<double> Stays(const std::string& phase) const {
        std::vector<double> out;
        const auto& trace = session->trace();
        for (std::size_t i = 0; i + 1 < trace.size(); ++i)
            if (trace[i].phase == phase) out.push_back(trace[i + 1].time - trace[i].time);
        return out;
    }
    // The phases of each level in turn (a level starts with Prepare).
    std::vector<std::vector<std::string>> LevelTraces() const {
        std::vector<std::vector<std::string>> levels;
        for (const std::string& phase : Phases()) {
            if (phase == "GamePhase_Prepare") levels.emplace_back();
            if (!levels.empty() && !phase.empty()) levels.back().push_back(phase);
        }
        return levels;
    }
    int Visits(const std::string& phase) const {
        const auto phases = Phases();
        return static_cast<int>(std::count(phases.begin(), phases.end(), phase));
    }
    // Names of the objects under the popsicle of the level being played.
    static std::vector<std::string> PopsicleChildren() {
        std::vector<std::string> names;
        GameManager* gm = GameSession::Level();
        if (!gm || !gm->popsicle) return names;
        for (Transform* child : gm->popsicle->transform().children())
            names.push_back(child->gameObject()->name());
        return names;
    }
};

TEST_F(LevelScenario, TheFirstFiveLevelsFromAFreshStorePlayThroughToTheNextLevel) {
    Begin();
    std::vector<LevelReport> reports;
    // No visit to the shop: each level scene is one level here.
    ASSERT_EQ(Autoplay({.levels = 5, .shopEvery = 0}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(AutoPlayer::FormatReport(reports[i]));
        EXPECT_EQ(reports[i].level, i + 1);
        EXPECT_EQ(reports[i].food, "Popsicle");
        EXPECT_EQ(reports[i].stars, 3) << "right mould, right tastes, a perfect freeze";
        EXPECT_GT(reports[i].coins, 0);
    }
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 6);
    EXPECT_EQ(store().GetInt(G::GAME_RESULT_MODEL, 0), 1) << "level 5's own mould";
    EXPECT_EQ(EventValues("um_choose_model"),
              (std::vector<std::string>{"Level_1_True", "Level_2_True", "Level_3_True", "Level_4_True",
                                        "Level_5_True"}));
    EXPECT_EQ(EventValues("um_game_complete"),
              (std::vector<std::string>{"Level_1", "Level_2", "Level_3", "Level_4", "Level_5"}));
    for (const std::string& v : EventValues("um_area_taste"))
        EXPECT_NE(v.find("_True"), std::string::npos) << v;

    // Each level goes through the steps its record asks for: one pour per region of its mould, the
    // toppings and the dip only where the record has them.
    const auto levels = LevelTraces();
    ASSERT_EQ(levels.size(), 5u);
    const GameData& gd = *G::dc.gd;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const LevelData& record = *gd.levelDatasDict.Get(gd.globalLevelDict.Get(i + 1)->levelDatasId);
        const auto layout =
            ModelParam::Parse(gd.foodModelsDict.Get({TargetFood::Popsicle, record.modelId})->param_);
        const auto& phases = levels[i];
        auto visits = [&](const char* phase) { return std::count(phases.begin(), phases.end(), phase); };
        EXPECT_EQ(visits("GamePhase_PourWater"), layout->RegionCount());
        EXPECT_EQ(visits("GamePhase_AddSeasoning"), record.materialType != 0 ? 1 : 0);
        EXPECT_EQ(visits("GamePhase_AddCuiPi"), record.sauceType != 0 ? 1 : 0);
        EXPECT_EQ(visits("GamePhase_Freezing"), 1);
        const auto freezing = std::find(phases.begin(), phases.end(), "GamePhase_Freezing");
        EXPECT_NE(std::find(freezing, phases.end(), "GamePhase_FinishOpenMould"), phases.end());
    }
}

// Every change the played levels make, careless players' detours included, is one the phase machine
// knows: an unknown one would be logged.
TEST_F(LevelScenario, EveryPhaseChangeOfPlayedLevelsIsKnownToThePhaseMachine) {
    const std::vector<std::pair<int, AutoPlayOptions>> runs = {
        {1, {.levels = 8}},
        {1, {.levels = 2, .wrongMould = true}},
        {6, {.earlyRelease = true, .freezeToLimit = true}},
        {6, {.deepDip = true}},
        {3, {.earlyRelease = true, .overPour = true, .scatterSeconds = 1}},
    };
    PhaseTable::ResetUnknownChangesForTests();
    LogCapture log;
    for (const auto& [level, options] : runs) {
        BeginAtLevel(level);
        ASSERT_EQ(Autoplay(options), AutoPlayer::Status::Done) << failure;
        EXPECT_GT(Visits("GamePhase_FinishOpenMould"), 0);
    }
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("does not know the change"), std::string::npos) << line;
}

TEST_F(LevelScenario, ScriptsFindEveryInterfaceObjectByOneName) {
    BeginAtLevel(7);  // a level with every popsicle step but the dip, then its result and unlock panels
    AutoPlayer player(*session, {});
    std::vector<std::string> duplicates;
    AutoPlayer::Status status;
    while ((status = player.BeforeTick()) == AutoPlayer::Status::Running) {
        session->Tick();
        // Looked at once a second: no two named interface objects share a name (copies of a template,
        // such as the digits of a grade, are "name(Clone)" and no script's target).
        if (session->engine().frameCount() % 60 != 0) continue;
        for (const std::string& name : InterfaceLookup::DuplicateNames())
            if (!name.ends_with("(Clone)")) duplicates.push_back(GameSession::Phase() + ": " + name);
    }
    ASSERT_EQ(status, AutoPlayer::Status::Done) << player.failure();
    EXPECT_TRUE(duplicates.empty()) << ::testing::PrintToString(duplicates);
}

TEST_F(LevelScenario, TheLevelPlaysTheSameInChinese) {
    SessionOptions options;
    options.language = "cn";
    Begin(options);
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({}, &reports), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(reports[0].stars, 3);
    EXPECT_EQ(store().GetString(G::LANG), "cn");
}

TEST_F(LevelScenario, TheWrongMouldCostsItsStarAndNoTasteCounts) {
    SessionOptions options;
    options.seed = 2;  // a mould row that offers other moulds beside the level's
    Begin(options);
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({.wrongMould = true}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(store().GetInt(G::GAME_RESULT_MODEL, -1), 0);
    EXPECT_EQ(store().GetInt(G::Game_RESULT_TASTE, -1), 0);
    EXPECT_LE(reports[0].stars, 1) << "only the freezing star is left";
    EXPECT_EQ(EventValues("um_choose_model"), std::vector<std::string>{"Level_1_False"});
    for (const std::string& v : EventValues("um_area_taste")) EXPECT_EQ(v, "Level_1_ModelError");
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 2) << "a poor level still leads on";
}

TEST_F(LevelScenario, PoursLiftedEarlyGoOnWhereTheyStopped) {
    BeginAtLevel(3);  // two regions of 1.5 s
    ASSERT_EQ(Autoplay({.earlyRelease = true}), AutoPlayer::Status::Done) << failure;
    // Each region is one stay in PourWater although it was poured in two holds.
    const auto pours = Stays("GamePhase_PourWater");
    ASSERT_EQ(pours.size(), 2u);
    for (double s : pours) EXPECT_GT(s, 1.5 * 1.15) << "the lift and the second press are inside the stay";
    EXPECT_EQ(EventValues("um_area_taste"), (std::vector<std::string>{"Level_3_True", "Level_3_True"}));
}

TEST_F(LevelScenario, APourHeldPastItsLimitEndsByItself) {
    Begin();  // level 1: one region of 3 s
    ASSERT_EQ(Autoplay({.overPour = true}), AutoPlayer::Status::Done) << failure;
    const auto pours = Stays("GamePhase_PourWater");
    ASSERT_EQ(pours.size(), 1u);
    // The limit is 1.4 x the pour time, less 0.15 s for the colour once the time is reached.
    EXPECT_NEAR(pours[0], 3 * 1.4 - 0.15, 0.05);
}

TEST_F(LevelScenario, TheSameTasteTwiceShortensTheLimitOnlyOnce) {
    SessionOptions options;
    options.seed = 3;          // the second region's row offers the first region's taste
    BeginAtLevel(3, options);  // two regions of 1.5 s, tastes 1 then 2
    ASSERT_EQ(Autoplay({.overPour = true, .sameTaste = true}), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(EventValues("um_area_taste"), (std::vector<std::string>{"Level_3_True", "Level_3_Fail"}))
        << "the second region took the first one's taste";
    const auto pours = Stays("GamePhase_PourWater");
    ASSERT_EQ(pours.size(), 2u);
    // Each pour is cut off at 1.4 x its time, less 0.15 s the first time its colour is poured.
    EXPECT_NEAR(pours[0], 1.5 * 1.4 - 0.15, 0.05);
    EXPECT_NEAR(pours[1], 1.5 * 1.4, 0.05) << "that colour was charged already";
    EXPECT_EQ(store().GetInt(G::Game_RESULT_TASTE, -1), 1);
}

TEST_F(LevelScenario, TwoTastesShortenBothLimits) {
    BeginAtLevel(3);
    ASSERT_EQ(Autoplay({.overPour = true}), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(EventValues("um_area_taste"), (std::vector<std::string>{"Level_3_True", "Level_3_True"}));
    const auto pours = Stays("GamePhase_PourWater");
    ASSERT_EQ(pours.size(), 2u);
    for (double s : pours) EXPECT_NEAR(s, 1.5 * 1.4 - 0.15, 0.05);
}

TEST_F(LevelScenario, AReleaseBeforeTheFrontGoodMarkKeepsFreezingWhileTheSliderRunsBack) {
    Begin();
    AutoPlayer player(*session, {.earlyRelease = true});
    ASSERT_TRUE(PlayUntil(player, [] { return InPhase(GamePhase::Freezing); })) << player.failure();
    GameManager* gm = GameSession::Level();
    float peak = 0;
    bool ranBack = false;
    ASSERT_TRUE(PlayUntil(player, [&] {
        if (!InPhase(GamePhase::Freezing)) return true;
        if (gm->openMouldTimer + 1e-4f < peak) ranBack = true;
        peak = std::max(peak, gm->openMouldTimer);
        return false;
    })) << player.failure();
    EXPECT_TRUE(ranBack) << "the clock runs back while the finger is up";
    EXPECT_LT(peak / gm->openMouldMaxTimer, 1.0f);
    EXPECT_EQ(Visits("GamePhase_Freezing"), 1) << "the early release kept the phase";
    EXPECT_TRUE(InPhase(GamePhase::FinishOpenMould));
}

TEST_F(LevelScenario, HoldingTheFreezeToTheLimitOpensTheMouldWhileTheFingerIsStillDown) {
    Begin();
    AutoPlayer player(*session, {.freezeToLimit = true});
    ASSERT_TRUE(PlayUntil(player, [] { return InPhase(GamePhase::Freezing); })) << player.failure();
    GameManager* gm = GameSession::Level();
    ASSERT_TRUE(PlayUntil(player, [] { return !InPhase(GamePhase::Freezing); })) << player.failure();
    EXPECT_NEAR(gm->openMouldTimer, gm->openMouldMaxTimer, 1.0f / 30);
    // The finger comes up in FinishOpenMould, which polls no touches; the level goes on as usual.
    ASSERT_EQ(player.Run(), AutoPlayer::Status::Done) << player.failure();
    EXPECT_EQ(EventValues("um_open_mould"), std::vector<std::string>{"Success"});
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 2);
}

TEST_F(LevelScenario, AFreezeHeldToTheLimitIsFollowedByADipThatStillTakesTheSauce) {
    BeginAtLevel(6);  // sauce: the next press after the unpolled release is the dip's
    ASSERT_EQ(Autoplay({.freezeToLimit = true}), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(store().GetInt(G::GAME_SAUCE_TOUCH, 0), 1);
    EXPECT_EQ(EventValues("um_add_chocolate_sauce"), std::vector<std::string>{"Level_6_True"});
}

// How long the shaker is held decides the overlay: up to a fifth of the 70 scatter events gives "20",
// up to four fifths "50", more "80"; holding until the shaker is spent reaches exactly 70.
struct ToppingCase {
    float scatterSeconds;  // 0: until the shaker is spent
    int minCount, maxCount;
    const char* degree;
};

class ToppingScenario : public LevelScenario, public ::testing::WithParamInterface<ToppingCase> {};

TEST_P(ToppingScenario, TheScatterCountChoosesTheOverlay) {
    const ToppingCase c = GetParam();
    BeginAtLevel(7);  // the first level with a topping (record 1)
    AutoPlayer player(*session, {.scatterSeconds = c.scatterSeconds});
    ASSERT_TRUE(PlayUntil(player, [] { return InPhase(GamePhase::FinishOpenMould); })) << player.failure();
    const auto counts = EventValues("um_add_seasoning");
    ASSERT_EQ(counts.size(), 1u);
    const int n = std::stoi(counts[0].substr(std::string("Level_7_").size()));
    EXPECT_GE(n, c.minCount);
    EXPECT_LE(n, c.maxCount);
    const std::string overlay = std::string("_") + c.degree + "_1";
    const auto children = PopsicleChildren();
    EXPECT_TRUE(std::any_of(children.begin(), children.end(),
                            [&](const std::string& name) { return name.find(overlay) != std::string::npos; }))
        << n << " scatter events should wear the overlay " << overlay;
    ASSERT_EQ(player.Run(), AutoPlayer::Status::Done) << player.failure();
    EXPECT_EQ(Visits("GamePhase_AddSeasoning"), 1);
}

// 0.5 s: the first burst and about seven timed ones, past the three the next button needs.
INSTANTIATE_TEST_SUITE_P(Scatter, ToppingScenario,
                         ::testing::Values(ToppingCase{0.5f, 4, 14, "20"}, ToppingCase{2.0f, 15, 56, "50"},
                                           ToppingCase{0.0f, 70, 70, "80"}));

TEST_F(LevelScenario, ADipToTheLineIsAPerfectCoating) {
    BeginAtLevel(6);  // the first level with sauce
    ASSERT_EQ(Autoplay({}), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(Visits("GamePhase_AddCuiPi"), 1);
    EXPECT_EQ(store().GetInt(G::GAME_SAUCE_TOUCH, 0), 1);
    EXPECT_FLOAT_EQ(store().GetFloat(G::GAME_CUR_CUIPI_SCORE, -1), 0.0f);
    EXPECT_EQ(EventValues("um_add_chocolate_sauce"), std::vector<std::string>{"Level_6_True"});
}

TEST_F(LevelScenario, ADipFarPastTheLineIsPenalised) {
    BeginAtLevel(6);
    ASSERT_EQ(Autoplay({.deepDip = true}), AutoPlayer::Status::Done) << failure;
    EXPECT_GT(store().GetFloat(G::GAME_CUR_CUIPI_SCORE, 0), 0.0f);
    EXPECT_EQ(EventValues("um_add_chocolate_sauce"), std::vector<std::string>{"Level_6_False"});
}

TEST_F(LevelScenario, ARetryReplaysTheSameLevelAfterSixTenthsOfASecond) {
    Begin();
    ASSERT_EQ(PlayScript("until StartOpenMould 10\n"
                         "click ResetBtn\n"
                         "until Prepare 2\n"
                         "until StartOpenMould 2\n"),
              0)
        << failure;
    const auto prepares = Stays("GamePhase_Prepare");
    ASSERT_EQ(prepares.size(), 2u);
    EXPECT_NEAR(prepares[0], 4.0, 0.02);
    EXPECT_NEAR(prepares[1], 0.6, 0.02);
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "0_1");
    EXPECT_EQ(store().GetInt(G::GAME_RESET, -1), 0) << "cleared when the retried level starts";
    EXPECT_EQ(EventValues("um_game_retry"), std::vector<std::string>{"Level_1"});
    EXPECT_EQ(store().GetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, 0), 2);
    // The retried level plays through like any other.
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({}, &reports), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(reports[0].level, 1);
}

TEST_F(LevelScenario, ASaveWhoseRetryNamesNoRecordStillPlaysAndKeepsTheRestOfTheSave) {
    Begin();
    store().SetInt(G::GAME_LEVEL, 2);
    store().SetInt(G::GAME_COIN, 500);
    store().SetInt(G::GAME_RESET, 1);
    store().SetString(G::GAME_PREVIOUS_LEVEL, "0_999");
    std::vector<LevelReport> reports;
    // The coins are the save's to keep: the player buys no upgrade with them.
    ASSERT_EQ(Autoplay({.levels = 2, .buyUpgrades = false}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].level, 2) << "the level the save had reached";
    EXPECT_EQ(reports[1].level, 3);
    EXPECT_GE(store().GetInt(G::GAME_COIN, 0), 500 + reports[0].coins + reports[1].coins);
    const int record = G::dc.gd->globalLevelDict.Get(3)->levelDatasId;
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "0_" + std::to_string(record));
}

TEST_F(LevelScenario, ARewardLevelStartsFromItsVideoPaysItsMultipleAndKeepsTheLevelNumber) {
    BeginAtLevel(14);  // reward record 1: popsicle level 31, three times the coins
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].rewardLevel);
    EXPECT_EQ(reports[0].food, "Popsicle");
    EXPECT_EQ(reports[0].coins % 3, 0) << reports[0].coins;
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 14);
    EXPECT_EQ(store().GetInt(G::GAME_REWARDLEVEL_ID, 0), 1);
    EXPECT_EQ(EventValues("um_get_reward"), std::vector<std::string>{"Level_14-plmt_VIP"});
}

TEST_F(LevelScenario, ARewardLevelWithoutAVideoIsSkippedAndTheLevelItselfIsPlayedNext) {
    SessionOptions options;
    options.ads = AdMode::Never;
    BeginAtLevel(14, options);  // the reward level, then the shipped level 14 itself, a taiyaki
    std::vector<LevelReport> reports;
    ASSERT_EQ(Autoplay({.levels = 1}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].level, 14);
    EXPECT_EQ(reports[0].food, "SnapperBake");
    EXPECT_FALSE(reports[0].rewardLevel);
    EXPECT_EQ(Events("um_get_reward"), 0) << "no video was ready";
    EXPECT_EQ(store().GetInt(G::GAME_REWARDLEVEL_ID, 0), 1) << "the skipped reward is not offered again";
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 15);
}

// Level 15 is played, then its next button asks for the turntable scene, which this build lacks: the
// run stops at once with that reason instead of waiting out the stuck time on a screen that never
// changes.
TEST_F(LevelScenario, ASceneNotBuiltStopsTheRunWithItsReason) {
    BeginAtLevel(15);
    // Every scene the shipped game goes to is built, so the game is sent to one that is not.
    session->engine().LoadScene("SceneOfNoBuild");
    ASSERT_EQ(Autoplay({}), AutoPlayer::Status::Failed);
    EXPECT_NE(failure.find("asked for SceneOfNoBuild"), std::string::npos) << failure;
    EXPECT_NE(failure.find("which is not in this build"), std::string::npos) << failure;
    EXPECT_LT(session->time(), 60.0) << "the run waited for the stuck time";
}

TEST_F(LevelScenario, TheUnlockPanelCountsEachLevelTowardsTheNextItem) {
    Begin();
    ASSERT_EQ(Autoplay({.levels = 1}), AutoPlayer::Status::Done) << failure;
    // The first item of the sequence (a taste) takes two levels.
    EXPECT_EQ(store().GetInt(G::UNLOCK_DEGREE, 0), 1);
    EXPECT_EQ(store().GetInt(G::UNLOCK_ORDER, 1), 1);
    EXPECT_EQ(store().GetInt("LastLevel", 0), 1);
    ASSERT_EQ(Autoplay({.levels = 1}), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(store().GetInt(G::UNLOCK_DEGREE, -1), 0) << "earned: the count starts again";
    EXPECT_EQ(store().GetInt(G::UNLOCK_ORDER, 1), 2);
    EXPECT_EQ(store().GetInt("LastLevel", 0), 2);
}

TEST_F(LevelScenario, TheFirstPlanShowsAnInterstitialAfterItsLevelWhenTheNetworkIsReady) {
    BeginAtLevel(4);  // the first plan's first ad level
    ASSERT_EQ(Autoplay({}), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(EventValues("um_get_interstitial"),
              (std::vector<std::string>{"TotalReward", "Level_5-plmt_normal_level"}));
}

TEST_F(LevelScenario, WithNoAdReadyTheLevelGoesOnWithoutOne) {
    SessionOptions options;
    options.ads = AdMode::Never;
    BeginAtLevel(4, options);
    ASSERT_EQ(Autoplay({}), AutoPlayer::Status::Done) << failure;
    EXPECT_EQ(Events("um_get_interstitial"), 0);
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 5);
}

TEST_F(LevelScenario, TheSecondPlanCountsLevelsAndButtonsTowardsItsAds) {
    BeginAtLevel(10);  // the plan switches at level 10
    ASSERT_EQ(Autoplay({}), AutoPlayer::Status::Done) << failure;
    // The count went to 2 with this level, which is the interval: the ad shows and the count restarts.
    EXPECT_EQ(store().GetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, -1), 0);
    EXPECT_EQ(EventValues("um_get_interstitial").back(), "Level_11-plmt_normal_level");
    // The mould and the two tastes were pressed.
    EXPECT_EQ(store().GetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 0), 3);
}

}  // namespace
}  // namespace df::testing
