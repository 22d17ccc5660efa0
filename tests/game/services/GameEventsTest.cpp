/*
 * Covers two separate event paths. Level and ad events go to the analytics sink that the fixture
 * exposes as events(), while design events collect in a list held by SDKManager and are expected
 * to stay out of that sink. Values travel as finished text, so the tests compare whole strings,
 * including separators and order.
 */
#include "engine/core/Log.h"
#include "game/services/GameEvent.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "tests/game/services/ServicesTestKit.h"

namespace df::testing {
namespace {

using GameEvents = SdkServicesTest;

// An underscore joins the optional suffix to the level, while a hyphen joins an ad placement, so
// the two forms stay distinguishable.
TEST_F(GameEvents, ValuesFollowTheLevelForms) {
    EXPECT_EQ(GameEvent::LevelValue(12, "2"), "Level_12_2");
    EXPECT_EQ(GameEvent::LevelValue(7), "Level_7");
    EXPECT_EQ(GameEvent::LevelValue(3, "True"), "Level_3_True");
    EXPECT_EQ(GameEvent::AdValue(3, SDKManager::PLACEMENT_RETRY), "Level_3-plmt_retry");
}

// A retry at level 3 with its interstitial: the level's events and the ad layer's share one sink,
// in the order sent.
TEST_F(GameEvents, LevelAndAdEventsArriveInTheOrderSent) {
    StartAds();
    // The play calls below pass only a placement, so the level in their event values has to come
    // from this stored number.
    store().SetInt(G::GAME_LEVEL, 3);
    GameManager::Event(GameEvent::GameStart, GameEvent::LevelValue(3));
    GameManager::Event(GameEvent::GetStar, GameEvent::LevelValue(3, "2"));
    GameManager::Event(GameEvent::GameRetry, GameEvent::LevelValue(3));
    ASSERT_TRUE(SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_RETRY));
    Run(1.1f);
    ASSERT_TRUE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP));
    const std::vector<AnalyticsEvent> expected = {
        {"um_game_start", "Level_3"},
        {"um_get_star", "Level_3_2"},
        {"um_game_retry", "Level_3"},
        {"um_get_interstitial", "TotalReward"},
        {"um_get_interstitial", "Level_3-plmt_retry"},
        {"um_get_reward", "Level_3-plmt_VIP"},
    };
    EXPECT_EQ(events(), expected);
}

TEST_F(GameEvents, DesignEventsKeepTheirParametersAsAJsonObjectAndAreNotSent) {
    using P = GameEventParameterName;
    // A case without a value expects no design event at all, which differs from an event with an
    // empty object.
    struct Case {
        const char* name;
        std::vector<std::string> parameters;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"empty", {}, std::nullopt},
        {"pairs",
         {P::CurrentLevel, "4", P::ModelName, "Model5", P::EventStatus, "True"},
         R"({"um_g_current_level":"4","um_g_model_name":"Model5","um_g_event_status":"True"})"},
        {"a repeated name keeps its place and its last value",
         {P::CurrentLevel, "4", P::EventStatus, "Fail", P::CurrentLevel, "5"},
         R"({"um_g_current_level":"5","um_g_event_status":"Fail"})"},
        {"a name without a value", {P::CurrentLevel, "4", P::SauceStar}, R"({"um_g_current_level":"4"})"},
        {"text that needs escaping", {P::TasteName, "a \"b\"\n"}, R"({"um_g_taste_name":"a \"b\"\n"})"},
    };
    // The list is static and grows with each logged event, so it is cleared per case to make the
    // size check of 1 and the index 0 valid.
    for (const Case& c : cases) {
        SDKManager::ResetForTests();
        SDKManager::LogDesignEvent(GameEventName::ChooseModel, c.parameters);
        if (!c.value) {
            EXPECT_TRUE(SDKManager::designEvents().empty()) << c.name;
            continue;
        }
        ASSERT_EQ(SDKManager::designEvents().size(), 1u) << c.name;
        EXPECT_EQ(SDKManager::designEvents()[0].name, "um_g_choose_model") << c.name;
        // The comparison is on exact text, so key order counts: in the repeated-name case
        // um_g_current_level stays first although its value 5 arrived last. In the escaping case
        // the real newline must come out as a backslash and an n.
        EXPECT_EQ(SDKManager::designEvents()[0].value, *c.value) << c.name;
    }
    EXPECT_TRUE(events().empty()) << "design events are not part of the analytics stream";
}

// A lone name has no value to pair with, yet the event is still recorded; the log line must name
// the parameter so that the faulty call can be found. An empty list, by contrast, records nothing.
TEST_F(GameEvents, ADanglingParameterNameIsReported) {
    LogCapture log;
    SDKManager::LogDesignEvent(GameEventName::OpenMould, {GameEventParameterName::CurrentLevel});
    EXPECT_TRUE(log.Contains("um_g_current_level"));
    EXPECT_EQ(SDKManager::designEvents().size(), 1u);
}

}  // namespace
}  // namespace df::testing
