/*
 * Checks when the level controller forces an interstitial (after a level, on a retry, after
 * counted clicks, after idle time) and how it chooses between two ad plans. The decisions rest on
 * the ads() settings, on counters kept in the store and on the controller's adPlan, which the
 * tests set up before asking. Where an ad is to be shown, StartAds comes first, and Run then moves
 * the frames on, because an ad closes and runs its follow-up only as time passes.
 */
#include "engine/core/Log.h"
#include "game/data/Messages.h"
#include "game/services/BinaryDate.h"
#include "game/services/Prepare.h"
#include "tests/game/services/ServicesTestKit.h"

namespace df::testing {
namespace {

using AdPlans = SdkServicesTest;

// What the level controller does every frame for the idle ads.
class IdleAdDriver : public Component {
  public:
    // Must be set before the next frame, since Update uses it without a check.
    GameManager* gm = nullptr;
    void Update() override {
        gm->clearTimer();
        gm->CountTimerPlayAd();
    }
};

TEST_F(AdPlans, FirstPlanShowsTheNextLevelAdAfterFinishingAListedLevel) {
    ads().firstPlanAdLevel = {3, 5};
    GameManager* gm = MakeGameManager();
    // "GameLevel" has already moved on when the next-level button asks.
    struct Case {
        int nextLevel;
        bool ad;
    };
    // The level just finished is the stored one minus 1. A stored 4 means level 3 was finished,
    // which is listed, so an ad is due; a stored 3 means level 2, so none is, although 3 itself is
    // in the list.
    for (Case c :
         {Case{2, false}, Case{3, false}, Case{4, true}, Case{5, false}, Case{6, true}, Case{7, false}}) {
        store().SetInt(G::GAME_LEVEL, c.nextLevel);
        EXPECT_EQ(gm->ShouldPlayNextLevelAd(), c.ad) << "next level " << c.nextLevel;
    }
}

TEST_F(AdPlans, SecondPlanShowsTheNextLevelAdEveryIntervalOfLevels) {
    ads().secondPlanIntervalLevel = 2;
    GameManager* gm = MakeGameManager();
    gm->adPlan = ShowAdPlan::SecondPlan;
    std::vector<bool> shown;
    std::vector<int> counters;
    for (int move = 0; move < 4; ++move) {
        // NextLevel counts the finished level first (the counter starts at 1 when absent).
        store().SetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT,
                       store().GetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, 1) + 1);
        shown.push_back(gm->ShouldPlayNextLevelAd());
        counters.push_back(store().GetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, 1));
    }
    // The first move finds no counter and makes it 1 + 1 = 2, which reaches the interval: an ad,
    // and the counter goes back to 0. The second move makes it 1, so no ad; the third makes it 2
    // and the ad comes again.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(counters, (std::vector<int>{0, 1, 0, 1}));
}

TEST_F(AdPlans, ThePlanFollowsTheDaysSinceTheFirstStartAndThenTheLevel) {
    ads().switchAdsPlanDays = 2;
    ads().switchAdsPlanLevel = 10;
    const std::int64_t firstStart = Clock::TicksFromCivil(2026, 3, 1, 20, 0, 0);
    struct Case {
        const char* name;
        std::int64_t now;
        int level;
        ShowAdPlan plan;
    };
    // Days are full 24-hour spans from the first start at 20:00, not calendar dates: 3 March 19:00
    // is 47 hours later and counts as one day, 20:00 is 48 hours and reaches the limit of 2. The
    // level cases lie 3 hours after the start, so there the level alone decides: 9 is below the
    // limit, 10 reaches it.
    const Case cases[] = {
        {"same day", Clock::TicksFromCivil(2026, 3, 1, 23, 0, 0), 1, ShowAdPlan::FirstPlan},
        {"one day and 23 hours", Clock::TicksFromCivil(2026, 3, 3, 19, 0, 0), 1, ShowAdPlan::FirstPlan},
        {"two days", Clock::TicksFromCivil(2026, 3, 3, 20, 0, 0), 1, ShowAdPlan::SecondPlan},
        {"a month", Clock::TicksFromCivil(2026, 4, 1, 8, 0, 0), 1, ShowAdPlan::SecondPlan},
        {"level 9", Clock::TicksFromCivil(2026, 3, 1, 23, 0, 0), 9, ShowAdPlan::FirstPlan},
        {"level 10", Clock::TicksFromCivil(2026, 3, 1, 23, 0, 0), 10, ShowAdPlan::SecondPlan},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each case, or the first start stored by one case would still count
        // in the next. The settings are given again afterwards.
        TearDown();
        SetUp();
        ads().switchAdsPlanDays = 2;
        ads().switchAdsPlanLevel = 10;
        Clock::SetFixed(firstStart);
        // Recorded once at each clock time. The second call must leave the stored first start
        // alone, or the difference in days would be zero in each case.
        Prepare::RecordLoginTimes();
        Clock::SetFixed(c.now);
        Prepare::RecordLoginTimes();
        store().SetInt(G::GAME_LEVEL, c.level);
        GameManager* gm = MakeGameManager();
        gm->InitShowAdPlan();
        EXPECT_EQ(gm->adPlan, c.plan) << c.name;
    }
}

TEST_F(AdPlans, WithoutLoginTimesOrWithAnUnreadableOneThePlanGoesByLevel) {
    ads().switchAdsPlanDays = 0;  // any readable first start would switch at once
    ads().switchAdsPlanLevel = 10;
    for (const char* stored : {"", "yesterday"}) {
        store().DeleteAll();
        // With no text to store, both keys stay absent after DeleteAll, which gives the case
        // without login times.
        if (*stored) {
            store().SetString(G::FIRST_LOGIN_TIME, stored);
            store().SetString(G::LOGIN_TIME, stored);
        }
        GameManager* gm = MakeGameManager();
        gm->InitShowAdPlan();
        EXPECT_EQ(gm->adPlan, ShowAdPlan::FirstPlan) << '"' << stored << '"';
        Destroy(gm->gameObject());
        // The tick lets the destruction finish before the next pass makes another controller.
        engine->Tick();
    }
}

TEST_F(AdPlans, TheRetryAdComesEveryRetryLevelCountRetries) {
    ads().retryLevelCount = 3;
    GameManager* gm = MakeGameManager();
    struct Case {
        std::optional<int> counter;
        bool ad;
        int counterAfter;
    };
    // Asking does not count a retry: 2 stays 2, and an absent counter reads as 1. From 3 upwards
    // the ad is due and the question itself sets the counter back to 0, so asking twice in a row
    // gives two different answers.
    for (Case c : {Case{std::nullopt, false, 1}, Case{2, false, 2}, Case{3, true, 0}, Case{4, true, 0}}) {
        store().DeleteKey(G::FIRST_PLAN_RETRY_LEVEL_COUNT);
        if (c.counter) store().SetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, *c.counter);
        EXPECT_EQ(gm->ShouldPlayRetryLevelAd(), c.ad) << c.counter.value_or(-1);
        EXPECT_EQ(store().GetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, 1), c.counterAfter);
    }
}

TEST_F(AdPlans, RetryWithAnInterstitialRestartsTheLevelWhenTheAdCloses) {
    StartAds();
    store().SetInt(G::GAME_LEVEL, 3);
    GameManager* gm = MakeGameManager();
    int retries = 0;
    gm->RetryLevelByAd(SDKManager::PLACEMENT_RETRY, [&] { ++retries; });
    EXPECT_TRUE(network().IsShowing());
    // After 0.5 s the ad has not closed yet; 1.1 s in all is enough for it to close and run the
    // follow-up. The 2 s after that would show a second run.
    Run(0.5f);
    EXPECT_EQ(retries, 0);
    Run(0.6f);
    EXPECT_EQ(retries, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    Run(2.0f);
    EXPECT_EQ(retries, 1);
}

// A forced interstitial that is not ready is skipped: no toast (that answers videos the player asked
// for), and the press retries as it would without an ad.
TEST_F(AdPlans, RetryWithNoAdReadySkipsTheAdSilentlyAndRetries) {
    // The mode goes in before StartAds, because that already loads the ads.
    network().SetMode(AdMode::Never);
    StartAds();
    // An absent counter counts as 1, so with a limit of 1 the ad is due on the first retry.
    ads().retryLevelCount = 1;
    GameManager* gm = MakeGameManager();
    int retries = 0;
    LogCapture log;
    ASSERT_TRUE(gm->ShouldPlayRetryLevelAd());
    gm->RetryLevelByAd(SDKManager::PLACEMENT_RETRY, [&] { ++retries; });
    EXPECT_EQ(retries, 1);
    Run(2.0f);
    EXPECT_EQ(retries, 1);
    EXPECT_FALSE(log.Contains(Messages::NO_ADS));
}

TEST_F(AdPlans, CountedButtonsShowAnInterstitialOnlyInSecondPlan) {
    StartAds();
    ads().clickbuttonCount = 3;
    GameManager* gm = MakeGameManager();
    for (ShowAdPlan plan : {ShowAdPlan::FirstPlan, ShowAdPlan::SecondPlan}) {
        gm->adPlan = plan;
        store().SetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 0);
        std::vector<bool> showing;
        // In SecondPlan the third click reaches the limit of 3, so the ad starts during that call
        // and the counter is back at 0 when the loop ends.
        for (int click = 0; click < 3; ++click) {
            gm->ButtonOnClickCountAd();
            showing.push_back(network().IsShowing());
        }
        const bool second = plan == ShowAdPlan::SecondPlan;
        EXPECT_EQ(showing, (std::vector<bool>{false, false, second}));
        EXPECT_EQ(store().GetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 0), 0)
            << "SecondPlan resets it; FirstPlan never counts";
        Run(1.1f);
    }
    EXPECT_EQ(events().back(), (AnalyticsEvent{"um_get_interstitial", "Level_1-plmt_button_click"}));
}

// The idle count runs on the real frame loop: a mouse press at 29 s, pushed into the engine's input,
// starts it again.
TEST_F(AdPlans, IdleForNoOperateOnlineSecondsShowsAnInterstitialAndATouchRestartsTheCount) {
    StartAds();
    ads().noOperateOnline = 30;
    GameManager* gm = MakeGameManager();
    gm->adPlan = ShowAdPlan::SecondPlan;
    gm->gameObject()->AddComponent<IdleAdDriver>()->gm = gm;

    Run(29.0f);
    EXPECT_FALSE(network().IsShowing());
    engine->input().Push({PointerEventKind::MouseDown, Vec2(375, 667), 0});
    engine->Tick();
    engine->input().Push({PointerEventKind::MouseUp, Vec2(375, 667), 0});
    engine->Tick();
    // Two ticks have passed since the press went in, about 0.03 s, so a timer above 0.1 would mean
    // that the 29 s before it were kept.
    EXPECT_LT(gm->noOperateTimer, 0.1f);
    Run(29.5f);
    EXPECT_FALSE(network().IsShowing()) << "the press at 29 s started the count again";
    int ticks = 0;
    // The bound of 120 ticks, 2 s, ends the loop if the ad never comes.
    while (!network().IsShowing() && ticks < 120) {
        engine->Tick();
        ++ticks;
    }
    EXPECT_TRUE(network().IsShowing());
    // With 30 ticks, for example, the sum is 29.5 + 0.5 = 30 s. The margin of 0.05 s is three
    // ticks, which leaves room for the frames of the press itself.
    EXPECT_NEAR(29.5f + ticks / 60.0f, 30.0f, 0.05f);
    EXPECT_EQ(events().back(), (AnalyticsEvent{"um_get_interstitial", "Level_1-plmt_no_operate"}));

    // The paused game does not count while the ad is up.
    Run(0.9f);
    EXPECT_TRUE(network().IsShowing());
    EXPECT_EQ(gm->noOperateTimer, 0.0f);
}

TEST_F(AdPlans, FirstPlanHasNoIdleAds) {
    StartAds();
    ads().noOperateOnline = 30;
    GameManager* gm = MakeGameManager();
    // adPlan stays as the controller was created, and the 40 s run is well past the limit of 30.
    gm->gameObject()->AddComponent<IdleAdDriver>()->gm = gm;
    Run(40.0f);
    EXPECT_FALSE(network().IsShowing());
    EXPECT_EQ(gm->noOperateTimer, 0.0f);
}

TEST_F(AdPlans, WithTheMasterSwitchOffNoInterstitialIsForcedButVideosStillPlay) {
    StartAds();
    ads() = AdsConfig{};
    ads().masterSwitch = 0;
    // These values would each make an ad due if the master switch were on: a stored level of 2
    // means level 1 was finished, which is listed, and the counters stand far above their limits.
    ads().firstPlanAdLevel = {1, 2, 3};
    ads().secondPlanIntervalLevel = 1;
    store().SetInt(G::GAME_LEVEL, 2);
    store().SetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, 9);
    store().SetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, 9);
    GameManager* gm = MakeGameManager();
    for (ShowAdPlan plan : {ShowAdPlan::FirstPlan, ShowAdPlan::SecondPlan}) {
        gm->adPlan = plan;
        EXPECT_FALSE(gm->ShouldPlayNextLevelAd());
        EXPECT_FALSE(gm->ShouldPlayRetryLevelAd());
        store().SetInt(G::SECOND_PLAN_CLICK_BUTTON_COUNT, 9);
        EXPECT_FALSE(gm->ShouldPlayButtonAd());
        gm->noOperateTimer = 1000;
        EXPECT_FALSE(gm->ShouldPlayNoOperatelAd());
        gm->UpgradePlayAds();
        EXPECT_FALSE(network().IsShowing());
    }
    EXPECT_TRUE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP));
    EXPECT_TRUE(network().IsShowing());
}

TEST_F(AdPlans, TheUpgradeInterstitialDoesNotInheritAnEarlierFollowUp) {
    StartAds();
    GameManager* gm = MakeGameManager();
    int retries = 0;
    gm->RetryLevelByAd(SDKManager::PLACEMENT_RETRY, [&] { ++retries; });
    Run(1.1f);
    ASSERT_EQ(retries, 1);
    // This ad brings no follow-up of its own, so a callback left over from the retry would raise
    // the count to 2 when it closes.
    gm->UpgradePlayAds();
    EXPECT_TRUE(network().IsShowing());
    EXPECT_EQ(events().back(), (AnalyticsEvent{"um_get_interstitial", "Level_1-plmt_money_upgrade"}));
    Run(1.1f);
    EXPECT_EQ(retries, 1);
}

}  // namespace
}  // namespace df::testing
