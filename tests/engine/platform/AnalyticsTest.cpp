/*
 * Checks that analytics events are recorded in call order, written out as JSON lines and, with an
 * SQLite store, kept from run to run. Plain and design events share one order in the written
 * output, but events() and Stored() list plain ones alone. The store is a global that a test
 * installs before it records anything, and a run is played by one Analytics object.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "engine/platform/Analytics.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "tests/engine/store/TempDir.h"

namespace df {
namespace {

using Events = std::vector<AnalyticsEvent>;

class AnalyticsTest : public ::testing::Test {
protected:
    // The store is global, so one left installed would be seen by whichever test runs next.
    void TearDown() override { Store::Install(nullptr); }
};

TEST_F(AnalyticsTest, EventsAreKeptInOrderAndDumpedAsJsonLines) {
    Store::Install(std::make_unique<MemoryStore>());
    Analytics analytics;
    analytics.Init("6f1c9e2a7b4d0e8c3a5f1b9d", "desktop");
    analytics.Event("um_game_start", "Level_3");
    analytics.Event("um_get_interstitial", "TotalReward");
    analytics.Event("um_get_interstitial", "Level_3-plmt_retry");
    // Holds both kinds of character that JSON must escape here, a quote and a newline, next to
    // UTF-8 text that is written through unchanged.
    analytics.Event("quote\"d", "芒果\n");
    EXPECT_EQ(analytics.events(), (Events{{"um_game_start", "Level_3"},
                                          {"um_get_interstitial", "TotalReward"},
                                          {"um_get_interstitial", "Level_3-plmt_retry"},
                                          {"quote\"d", "芒果\n"}}));
    std::ostringstream out;
    analytics.WriteJsonLines(out);
    EXPECT_EQ(out.str(),
              "{\"name\":\"um_game_start\",\"value\":\"Level_3\"}\n"
              "{\"name\":\"um_get_interstitial\",\"value\":\"TotalReward\"}\n"
              "{\"name\":\"um_get_interstitial\",\"value\":\"Level_3-plmt_retry\"}\n"
              "{\"name\":\"quote\\\"d\",\"value\":\"芒果\\n\"}\n");
}

// Design events take their place among the plain ones (first, between, last), their parameters
// sorted by name; they are not plain events and never reach the file.
TEST_F(AnalyticsTest, DesignEventsAreDumpedInTheirPlaceWithSortedParameters) {
    testing::TempDir dir;
    Store::Install(std::make_unique<SqliteStore>(dir.File("player.db")));
    Analytics analytics;
    analytics.Design("um_g_game_start", {{"um_g_current_level", "1"}});
    analytics.Event("um_game_start", "Level_1");
    // Given as model name, event status, current level; written as current level, event status,
    // model name.
    analytics.Design("um_g_choose_model",
                     {{"um_g_model_name", "Model5"}, {"um_g_event_status", "True"}, {"um_g_current_level", "1"}});
    // An event without parameters still gets an empty params object, so the lines keep one shape.
    analytics.Design("um_g_open_mould", {});
    analytics.Event("um_open_mould", "Success");
    analytics.Design("um_g_game_complete", {{"um_g_current_level", "1"}});
    std::ostringstream out;
    analytics.WriteJsonLines(out);
    EXPECT_EQ(out.str(),
              "{\"design\":\"um_g_game_start\",\"params\":{\"um_g_current_level\":\"1\"}}\n"
              "{\"name\":\"um_game_start\",\"value\":\"Level_1\"}\n"
              "{\"design\":\"um_g_choose_model\",\"params\":{\"um_g_current_level\":\"1\","
              "\"um_g_event_status\":\"True\",\"um_g_model_name\":\"Model5\"}}\n"
              "{\"design\":\"um_g_open_mould\",\"params\":{}}\n"
              "{\"name\":\"um_open_mould\",\"value\":\"Success\"}\n"
              "{\"design\":\"um_g_game_complete\",\"params\":{\"um_g_current_level\":\"1\"}}\n");
    // Six events were written above, four design and two plain; both the run's own list and the
    // stored table hold just the two.
    EXPECT_EQ(analytics.events(), (Events{{"um_game_start", "Level_1"}, {"um_open_mould", "Success"}}));
    EXPECT_EQ(Analytics::Stored(dynamic_cast<SqliteStore&>(Store::Get())), analytics.events());
}

TEST_F(AnalyticsTest, EventsPersistInTheStoreFileAcrossRuns) {
    testing::TempDir dir;
    std::string file = dir.File("player.db");
    {
        // The inner scope ends the first run's Analytics before its store is taken away below.
        Store::Install(std::make_unique<SqliteStore>(file));
        Analytics firstRun;
        firstRun.Init("6f1c9e2a7b4d0e8c3a5f1b9d", "desktop");
        firstRun.Event("um_game_start", "Level_1");
        // A player's key saved between two events checks that both kinds of data can share the
        // file without disturbing each other.
        Store::Get().SetInt("GameLevel", 2);
        firstRun.Event("um_game_next", "Level_1");
    }
    Store::Install(nullptr);  // closes the file, as the end of a run does

    Store::Install(std::make_unique<SqliteStore>(file));
    Analytics secondRun;
    EXPECT_TRUE(secondRun.events().empty()) << "a run lists only its own events";
    secondRun.Event("um_game_start", "Level_2");
    // events() covers this run alone, with one entry, while Stored() below reads the table and
    // finds three: two from the first run, then this one.
    EXPECT_EQ(secondRun.events(), (Events{{"um_game_start", "Level_2"}}));

    auto& store = dynamic_cast<SqliteStore&>(Store::Get());
    EXPECT_EQ(
        Analytics::Stored(store),
        (Events{{"um_game_start", "Level_1"}, {"um_game_next", "Level_1"}, {"um_game_start", "Level_2"}}));
    EXPECT_EQ(store.GetInt("GameLevel"), 2);
    // The events live in a table of their own, not among the player's keys.
    EXPECT_EQ(store.All().size(), 1u);
}

TEST_F(AnalyticsTest, EventsBeforeInitAreRecordedToo) {
    Analytics analytics;
    // Recording depends neither on Init nor on a store installed by the test; the event is listed
    // all the same.
    analytics.Event("um_game_start", "Level_1");
    EXPECT_FALSE(analytics.initialized());
    EXPECT_EQ(analytics.events().size(), 1u);
}

}  // namespace
}  // namespace df
