// The headless session on its own: how a run starts, what it keeps, and that runs repeat exactly.

#include "engine/core/Log.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

using SessionTest = ScenarioTest;

TEST_F(SessionTest, TheStartSceneLeadsToTheFirstLevelWhoseGuestWalksInForFourSeconds) {
    Begin();
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    const auto& trace = session->trace();
    // An assertion rather than an expectation: the lines below index the first two trace entries,
    // so a shorter trace must end the test here.
    ASSERT_GE(trace.size(), 2u);
    EXPECT_EQ(trace[0].phase, "GamePhase_Prepare");
    // The tolerance is one frame at 60 per second plus rounding, so a gap of 4.016 s passes and
    // 4.02 s fails.
    EXPECT_NEAR(trace[1].time - trace[0].time, 4.0, 1.0 / 60 + 1e-6);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "t=4.01" passes, "at t=4.0" does not.
    EXPECT_EQ(GameSession::FormatTrace(trace[1]).rfind("t=4.0", 0), 0u) << GameSession::FormatTrace(trace[1]);
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "0_1");
}

TEST_F(SessionTest, AFileStoreKeepsTheRunForTheNextOneAndFreshForgetsIt) {
    const std::string file = TempFile("player.db");
    SessionOptions options;
    options.storePath = file;
    Begin(options);
    ASSERT_TRUE(RunUntil("GamePhase_StartOpenMould", 10));
    store().SetInt(G::GAME_LEVEL, 4);
    // Held in a local string because the session is destroyed before the value is compared.
    const std::string firstLogin = store().GetString(G::FIRST_LOGIN_TIME);
    session.reset();

    Begin(options);
    // The fallback of 1 differs from the 4 written above, so a lost value cannot pass for a kept
    // one.
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 4);
    EXPECT_EQ(store().GetString(G::FIRST_LOGIN_TIME), firstLogin);
    session.reset();

    // The options still name the same file, so the level stored there is what the fresh start has
    // to drop.
    options.fresh = true;
    Begin(options);
    EXPECT_FALSE(store().HasKey(G::GAME_LEVEL));
}

TEST_F(SessionTest, WithoutAFileTheStoreLivesInMemoryOnly) {
    Begin();
    RunUntil("GamePhase_Prepare", 1);
    store().SetInt(G::GAME_LEVEL, 9);
    session.reset();
    Begin();
    EXPECT_FALSE(store().HasKey(G::GAME_LEVEL));
}

// Two codes are tried because one alone could pass by matching the default.
TEST_F(SessionTest, TheLanguageOptionIsTheStoredLanguage) {
    for (const char* code : {"en", "cn"}) {
        SessionOptions options;
        options.language = code;
        Begin(options);
        RunUntil("GamePhase_Prepare", 1);
        EXPECT_EQ(store().GetString(G::LANG), code);
    }
}

TEST_F(SessionTest, TheSameSeedRepeatsTheRunInTheSameProcess) {
    // Joins the store, the phase trace and the analytics events into one string, so a difference
    // in any value, time or order breaks the equality.
    auto run = [&](std::uint32_t seed) {
        SessionOptions options;
        options.seed = seed;
        Begin(options);
        RunUntil("GamePhase_StartOpenMould", 10);
        std::string out = DumpStoreJson(store());
        for (const PhaseChange& c : session->trace()) out += GameSession::FormatTrace(c) + "\n";
        for (const AnalyticsEvent& e : Analytics::Get().events()) out += e.name + "=" + e.value + "\n";
        return out;
    };
    const std::string first = run(5);
    EXPECT_EQ(run(5), first);
}

TEST_F(SessionTest, AStorePlacedAtTheFirstMcFlurryPlaysItToItsResult) {
    // Every food has its line: level 21, the first McFlurry, is played like any other level.
    SessionOptions options;
    options.fresh = true;
    options.level = 21;
    Begin(options);
    std::vector<LevelReport> reports;
    EXPECT_EQ(Autoplay({}, &reports), AutoPlayer::Status::Done) << failure;
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].food, "McFlurry");
    EXPECT_EQ(reports[0].level, 21);
    // Finishing level 21 moves the stored level on by one.
    EXPECT_EQ(store().GetInt(G::GAME_LEVEL, 1), 22);
}

TEST_F(SessionTest, APlayerWithNothingToDoForTooLongStopsAndSaysWhere) {
    Begin();
    // The guest walks in for 4 s; a player that allows only 2 s of standstill gives up in Prepare.
    EXPECT_EQ(Autoplay({.stuckSeconds = 2}), AutoPlayer::Status::Failed);
    EXPECT_NE(failure.find("level 1 is stuck in GamePhase_Prepare for 2 s"), std::string::npos) << failure;
    // Giving up at about 2 s shows the limit ended the run, not the guest's arrival at 4 s.
    EXPECT_LT(session->time(), 3.0);
}

}  // namespace
}  // namespace df::testing
