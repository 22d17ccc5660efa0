/*
 * Steps an AdNetwork tick by tick and compares what its listeners hear. The fixture turns the
 * callbacks of the rewarded, interstitial and banner formats into lines of text in one shared
 * list, so a test checks both the wording and the order across formats. State such as readiness or
 * being on screen changes inside the call, while the notification waits for a later Pump; tests
 * therefore call Ticks before Take. A full-screen ad closes by itself after 60 ticks unless
 * auto-close is turned off.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/AdNetwork.h"

namespace df {
namespace {

// Every notification as one line, in the order delivered.
class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loading needs a started network: without this call a load ends in the failure "the ad
        // network is not started", as the test with a fresh network shows.
        ads.Init("a3f9c27e1b04d6", "5e82a8b90aefc6ea932f86dced58a5a9");
        // The callbacks are matched by position: closed, failed to show, loaded, failed to load.
        // Two pairs share a signature or nearly so, and swapping the two failure callbacks would
        // still compile.
        ads.SetRewardedListener({
            [this](const std::string& p, bool rewarded) {
                heard.push_back("rewarded closed " + p + (rewarded ? " reward" : " no reward"));
            },
            [this](const std::string& p, const std::string& e) {
                heard.push_back("rewarded failed " + p + ": " + e);
            },
            [this](const std::string& p) { heard.push_back("rewarded loaded " + p); },
            [this](const std::string& p, const std::string& e) {
                heard.push_back("rewarded load failed " + p + ": " + e);
            },
        });
        ads.SetInterstitialListener({
            [this](const std::string& p) { heard.push_back("interstitial closed " + p); },
            [this](const std::string& p, const std::string& e) {
                heard.push_back("interstitial failed " + p + ": " + e);
            },
            [this](const std::string& p) { heard.push_back("interstitial loaded " + p); },
            [this](const std::string& p, const std::string& e) {
                heard.push_back("interstitial load failed " + p + ": " + e);
            },
        });
        // Banners use another order than the full-screen formats: loaded, failed to load, closed.
        ads.SetBannerListener({
            [this](const std::string& p) { heard.push_back("banner loaded " + p); },
            [this](const std::string& p, const std::string& e) {
                heard.push_back("banner load failed " + p + ": " + e);
            },
            [this](const std::string& p) { heard.push_back("banner closed " + p); },
        });
    }
    // Pumps one tick at a time instead of once with the summed time, so a notification raised
    // during one pump can still be delivered by a later one of the same call.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) ads.Pump(Time::kTickSeconds);
    }
    // Hands over the lines heard so far and leaves the list empty, so the next expectation sees
    // just what came after this call.
    std::vector<std::string> Take() { return std::exchange(heard, {}); }

    AdNetwork ads;
    std::vector<std::string> heard;
};

using Lines = std::vector<std::string>;

TEST_F(AdNetworkTest, ARewardedVideoClosesWithItsRewardAfterOneSecond) {
    ads.LoadRewarded("r7c2e9a4f1b30d");
    EXPECT_TRUE(heard.empty());
    Ticks(1);
    EXPECT_EQ(Take(), Lines{"rewarded loaded r7c2e9a4f1b30d"});
    ASSERT_TRUE(ads.IsRewardedReady("r7c2e9a4f1b30d"));
    // Readiness belongs to a placement: loading one leaves another unready.
    EXPECT_FALSE(ads.IsRewardedReady("r1d6f0b8e3a95c"));

    ads.ShowRewarded("r7c2e9a4f1b30d");
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_EQ(ads.showingFormat(), AdFormat::Rewarded);
    EXPECT_FALSE(ads.IsRewardedReady("r7c2e9a4f1b30d")) << "a shown ad is used up";
    // Sixty ticks make the one second: after 59 the ad is still up and silent, and the 60th pump
    // both closes it and delivers the close line.
    Ticks(59);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(heard.empty());
    Ticks(1);
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(Take(), Lines{"rewarded closed r7c2e9a4f1b30d reward"});
}

// One mode with what it should lead to. The single ready flag is expected of both formats, and
// each outcome is what is heard between showing the ad and 60 ticks later.
struct ModeCase {
    AdMode mode;
    bool ready;
    Lines rewardedOutcome;
    Lines interstitialOutcome;
};

TEST_F(AdNetworkTest, TheModeDecidesReadinessAndTheReward) {
    // An interstitial carries no reward, so Skipping changes the rewarded line and leaves the
    // interstitial one as it is under Rewarding.
    const ModeCase cases[] = {
        {AdMode::Rewarding, true, {"rewarded closed r reward"}, {"interstitial closed i"}},
        {AdMode::Skipping, true, {"rewarded closed r no reward"}, {"interstitial closed i"}},
        {AdMode::Never,
         false,
         {"rewarded failed r: no ad is loaded for this placement"},
         {"interstitial failed i: no ad is loaded for this placement"}},
    };
    // The rows share one network. That works because a shown ad is used up, so nothing loaded in
    // the first two rows is still ready when the Never row expects nothing to be.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        ads.SetMode(c.mode);
        ads.LoadRewarded("r");
        ads.LoadInterstitial("i");
        Ticks(1);
        // Drops the load lines, which are successes or failures depending on the mode, so that
        // they don't mix with the outcome of the show.
        Take();
        EXPECT_EQ(ads.IsRewardedReady("r"), c.ready);
        EXPECT_EQ(ads.IsInterstitialReady("i"), c.ready);

        ads.ShowRewarded("r");
        EXPECT_EQ(ads.IsShowing(), c.ready);
        // The Never row needs a pump as well: its failed show is reported there, though no ad ever
        // went up.
        Ticks(60);
        EXPECT_EQ(Take(), c.rewardedOutcome);
        ads.ShowInterstitial("i");
        Ticks(60);
        EXPECT_EQ(Take(), c.interstitialOutcome);
        EXPECT_FALSE(ads.IsShowing());
    }
}

TEST_F(AdNetworkTest, NeverModeFailsEveryLoad) {
    ads.SetMode(AdMode::Never);
    ads.LoadRewarded("r");
    ads.LoadBanner("b", {750, 150});
    Ticks(1);
    EXPECT_EQ(Take(),
              (Lines{"rewarded load failed r: no ad to show", "banner load failed b: no ad to show"}));
    // A failed load leaves no banner behind, whereas a successful one can be looked up as soon as
    // LoadBanner returns.
    EXPECT_EQ(ads.Banner("b"), nullptr);
}

TEST_F(AdNetworkTest, CloseNowEndsTheAdWithOrWithoutRewardOnTheNextPump) {
    for (bool rewarded : {true, false}) {
        ads.SetAutoClose(false);
        ads.LoadRewarded("r");
        // No tick is needed between load and show. The ad is ready at once and just its "loaded"
        // line waits, which is why Take is called below before the close is checked.
        ads.ShowRewarded("r");
        // Ten times the second after which the ad would otherwise have closed.
        Ticks(600);
        EXPECT_TRUE(ads.IsShowing()) << "without auto-close the ad stays";
        Take();
        ads.CloseNow(rewarded);
        EXPECT_FALSE(ads.IsShowing());
        EXPECT_TRUE(heard.empty()) << "nothing is delivered inside CloseNow";
        Ticks(1);
        EXPECT_EQ(Take(), Lines{rewarded ? "rewarded closed r reward" : "rewarded closed r no reward"});
    }
}

TEST_F(AdNetworkTest, AFailedShowIsReportedOnPumpAndNothingStaysOnScreen) {
    ads.LoadInterstitial("i");
    Ticks(1);
    Take();
    // The text given here becomes the reason in the failure line.
    ads.FailNextShow("video decoder error");
    ads.ShowInterstitial("i");
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_TRUE(heard.empty());
    Ticks(1);
    EXPECT_EQ(Take(), Lines{"interstitial failed i: video decoder error"});
    EXPECT_TRUE(ads.IsInterstitialReady("i")) << "a failed show does not use the ad up";

    ads.ShowInterstitial("i");
    EXPECT_TRUE(ads.IsShowing()) << "the failure was for one show only";
}

TEST_F(AdNetworkTest, ASecondShowWhileAnAdIsUpFails) {
    ads.LoadRewarded("r");
    ads.LoadInterstitial("i");
    ads.ShowRewarded("r");
    ads.ShowInterstitial("i");
    // One pump delivers all three lines in the order their calls were made. The refused
    // interstitial leaves the rewarded video on screen.
    Ticks(1);
    EXPECT_EQ(Take(), (Lines{"rewarded loaded r", "interstitial loaded i",
                             "interstitial failed i: another ad is on screen"}));
    EXPECT_EQ(ads.showingFormat(), AdFormat::Rewarded);
}

TEST_F(AdNetworkTest, NotificationsRaisedByAListenerWaitForTheNextPump) {
    // As the game does: load the next video from the close notification.
    ads.SetRewardedListener({[this](const std::string& p, bool) {
                                 heard.push_back("closed");
                                 ads.LoadRewarded(p);
                             },
                             {},
                             [this](const std::string&) { heard.push_back("loaded"); },
                             {}});
    ads.LoadRewarded("r");
    Ticks(1);
    ads.ShowRewarded("r");
    // The 60th pump delivers the close, and the listener loads again from inside it. That ad is
    // ready immediately, but its "loaded" line comes one pump later; delivering it in the same
    // pump would let a listener that keeps loading extend the pump without end.
    Ticks(60);
    EXPECT_EQ(Take(), (Lines{"loaded", "closed"}));
    EXPECT_TRUE(ads.IsRewardedReady("r"));
    Ticks(1);
    EXPECT_EQ(Take(), Lines{"loaded"});
}

TEST_F(AdNetworkTest, TheBannerShowsAtTheBottomHidesReshowsAndIsRemoved) {
    ads.LoadBanner("b", {750, 150});
    // The banner exists, hidden, from the LoadBanner call on, before its "loaded" line is
    // delivered.
    ASSERT_NE(ads.Banner("b"), nullptr);
    EXPECT_FALSE(ads.Banner("b")->visible);
    Ticks(1);
    EXPECT_EQ(Take(), Lines{"banner loaded b"});

    ads.ShowBanner("b", BannerPosition::Bottom);
    EXPECT_TRUE(ads.Banner("b")->visible);
    EXPECT_EQ(ads.Banner("b")->position, BannerPosition::Bottom);
    EXPECT_EQ(ads.Banner("b")->size.height, 150);
    ads.HideBanner("b");
    EXPECT_FALSE(ads.Banner("b")->visible);
    ads.ReshowBanner("b");
    EXPECT_TRUE(ads.Banner("b")->visible);
    EXPECT_FALSE(ads.IsShowing()) << "a banner does not pause the game";

    // Removal takes effect inside the call, while the close line waits for the next pump as with
    // the other formats.
    ads.RemoveBanner("b");
    EXPECT_EQ(ads.Banner("b"), nullptr);
    EXPECT_TRUE(heard.empty());
    Ticks(1);
    EXPECT_EQ(Take(), Lines{"banner closed b"});
}

TEST_F(AdNetworkTest, NothingLoadsBeforeTheNetworkIsStarted) {
    // A separate network without Init, since the fixture has already started its own. Pump still
    // has to deliver the failure here.
    AdNetwork fresh;
    std::vector<std::string> failures;
    fresh.SetRewardedListener(
        {{}, {}, {}, [&](const std::string& p, const std::string& e) { failures.push_back(p + ": " + e); }});
    fresh.LoadRewarded("r");
    EXPECT_FALSE(fresh.IsRewardedReady("r"));
    fresh.Pump(Time::kTickSeconds);
    EXPECT_EQ(failures, Lines{"r: the ad network is not started"});
}

TEST(AdModeTest, CommandLineNames) {
    EXPECT_EQ(ParseAdMode("none"), AdMode::Never);
    EXPECT_EQ(ParseAdMode("skip"), AdMode::Skipping);
    EXPECT_EQ(ParseAdMode("reward"), AdMode::Rewarding);
    // Names are matched with their case, and an unknown one gives no mode instead of a default.
    EXPECT_EQ(ParseAdMode("None"), std::nullopt);
}

}  // namespace
}  // namespace df
