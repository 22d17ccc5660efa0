/*
 * Follows an ad from the request to its close: the pause of game, sound and input, the analytics
 * events, and the follow-up. A request returns whether an ad was started. After a true the test
 * sets SDKManager::successCallback, and a later frame, in which the network's answer arrives, runs
 * or drops it. An ad left to itself closes after about one second, so Run(1.1f) stands for an ad
 * seen to its end.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/data/Messages.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "tests/game/services/ServicesTestKit.h"

namespace df::testing {
namespace {

using AdService = SdkServicesTest;

TEST_F(AdService, StartsTheServicesOnceAndLoadsEveryKindOfAd) {
    StartAds();
    const PlatformSettings& ids = SDKManager::Settings();
    EXPECT_TRUE(SDKManager::initialized);
    EXPECT_TRUE(Analytics::Get().initialized());
    EXPECT_EQ(Analytics::Get().channel(), ids.analytics.channel);
    EXPECT_EQ(network().appId(), ids.ads.appId);
    EXPECT_TRUE(network().IsRewardedReady(ids.ads.placements.rewarded));
    EXPECT_TRUE(network().IsInterstitialReady(ids.ads.placements.interstitial));

    // A second start neither restarts the services nor makes a second ads object.
    SDKManager::InitAds();
    engine->Tick();
    int adsObjects = 0;
    // Each root object with an AdsManager adds 1, so a second ads object would make the sum 2.
    for (GameObject* root : engine->roots()) adsObjects += root->GetComponent<AdsManager>() != nullptr;
    EXPECT_EQ(adsObjects, 1);
    EXPECT_EQ(network().pendingNotifications(), 0u);
}

TEST_F(AdService, TheBannerIsScreenWideAtTheBottomAndShownOnlyWithTheMasterSwitchOn) {
    for (int masterSwitch : {1, 0}) {
        // The services start only once, so each value of the switch needs a fresh fixture and has
        // to be set before StartAds.
        TearDown();
        SetUp();
        ads().masterSwitch = masterSwitch;
        StartAds();
        const BannerState* banner = network().Banner(SDKManager::Settings().ads.placements.banner);
        ASSERT_NE(banner, nullptr);
        EXPECT_EQ(banner->size.width, 750);
        EXPECT_EQ(banner->size.height, 150);
        EXPECT_EQ(banner->position, BannerPosition::Bottom);
        // The banner is created and placed with either value of the switch; just its visibility
        // differs.
        EXPECT_EQ(banner->visible, masterSwitch == 1) << masterSwitch;
    }
}

TEST_F(AdService, AnInterstitialPausesTheGameUntilItClosesAndRunsItsFollowUpOnce) {
    StartAds();
    store().SetInt(G::GAME_LEVEL, 3);
    int followUps = 0;
    ASSERT_TRUE(SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_RETRY));
    // Setting the follow-up after the request is early enough, because the network's answers
    // arrive in later frames.
    SDKManager::successCallback = [&] { ++followUps; };
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // An interstitial is reported twice, once as a total and once under a label made of the stored
    // level and the placement. A rewarded video gives a single event.
    const std::vector<AnalyticsEvent> expected = {{"um_get_interstitial", "TotalReward"},
                                                  {"um_get_interstitial", "Level_3-plmt_retry"}};
    EXPECT_EQ(events(), expected);

    // 0.9 s and then 0.2 s put the close between two checks: the ad is still up at 0.9 s and gone
    // at 1.1 s.
    Run(0.9f);
    EXPECT_TRUE(network().IsShowing());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(followUps, 0);
    Run(0.2f);
    EXPECT_FALSE(network().IsShowing());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(followUps, 1);

    // The next interstitial is loaded after the close.
    engine->Tick();
    EXPECT_TRUE(network().IsInterstitialReady(SDKManager::Settings().ads.placements.interstitial));
    Run(2.0f);
    EXPECT_EQ(followUps, 1);
}

TEST_F(AdService, ARewardedVideoPaysOnlyWhenWatchedThrough) {
    struct Case {
        const char* name;
        AdMode mode;
        int expectedFollowUps;
    };
    for (const Case& c : {Case{"watched", AdMode::Rewarding, 1}, Case{"skipped", AdMode::Skipping, 0}}) {
        TearDown();
        SetUp();
        network().SetMode(c.mode);
        StartAds();
        int followUps = 0;
        ASSERT_TRUE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP)) << c.name;
        SDKManager::successCallback = [&] { ++followUps; };
        Run(1.1f);
        EXPECT_EQ(followUps, c.expectedFollowUps) << c.name;
        EXPECT_EQ(Time::timeScale(), 1.0f) << c.name;
        // The callback is dropped at the close even when the video was skipped; otherwise the next
        // ad could pay for it.
        EXPECT_FALSE(SDKManager::successCallback) << c.name << ": an unpaid follow-up is not kept for later";
    }
}

TEST_F(AdService, AVideoClosedEarlyGivesNothing) {
    StartAds();
    // Without auto-close the video stays up until CloseNow, so the test picks the moment at which
    // it ends.
    network().SetAutoClose(false);
    int followUps = 0;
    ASSERT_TRUE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_UNLOCK_ITEM));
    SDKManager::successCallback = [&] { ++followUps; };
    Run(0.3f);
    network().CloseNow(false);
    // The close reaches the game in this frame, and the pause ends with it.
    engine->Tick();
    EXPECT_EQ(followUps, 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The event tells that a video was played, not that it paid: it is there although the
    // follow-up never ran.
    EXPECT_EQ(events().back(), (AnalyticsEvent{"um_get_reward", "Level_1-plmt_unlock_item"}));
}

// The unlock's follow-up belongs to its video: the shop-return interstitial, which registers nothing,
// does not run it a second time.
TEST_F(AdService, AFollowUpDoesNotRunAgainWithALaterAd) {
    StartAds();
    int unlocks = 0;
    ASSERT_TRUE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_UNLOCK_ITEM));
    SDKManager::successCallback = [&] { ++unlocks; };
    Run(1.1f);
    ASSERT_EQ(unlocks, 1);

    ASSERT_TRUE(SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_SHOP_RETURN));
    Run(1.1f);
    EXPECT_EQ(unlocks, 1);
}

// Nothing in the game asks while an ad is up (the game is paused and gets no input), but a request
// that came anyway must not resume the game under the ad or take its follow-up.
TEST_F(AdService, ASecondRequestWhileAnAdIsUpIsRefused) {
    StartAds();
    int unlocks = 0;
    ASSERT_TRUE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_UNLOCK_ITEM));
    SDKManager::successCallback = [&] { ++unlocks; };
    engine->Tick();
    LogCapture log;
    EXPECT_FALSE(SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_MONEY_UPGRADE));
    EXPECT_FALSE(log.Contains(Messages::NO_ADS)) << "a forced interstitial is skipped without a toast";
    EXPECT_FALSE(SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP));
    EXPECT_TRUE(log.Contains(Messages::NO_ADS)) << "a video the player asked for answers with the toast";
    engine->Tick();
    // The refused requests must leave the first ad's pause in place; its follow-up then still runs
    // at its own close.
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Run(1.1f);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(events().size(), 1u) << "only the video that played is reported";
}

// The toast answers a video the player asked for; a forced interstitial is skipped silently.
TEST_F(AdService, NoAdReadyPausesNothingAndOnlyAVideoShowsTheToast) {
    network().SetMode(AdMode::Never);
    StartAds();
    for (bool rewarded : {false, true}) {
        // A new capture for each pass, so that a toast logged in one is not found in the other.
        LogCapture log;
        const bool shown = rewarded ? SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP)
                                    : SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_RETRY);
        EXPECT_FALSE(shown) << rewarded;
        EXPECT_EQ(log.Contains(Messages::NO_ADS), rewarded) << rewarded;
        EXPECT_EQ(Time::timeScale(), 1.0f) << rewarded;
        EXPECT_FALSE(network().IsShowing()) << rewarded;
    }
    EXPECT_TRUE(events().empty()) << "an ad that did not start is not reported";
}

TEST_F(AdService, AnAdThatFailsToPlayResumesTheGameWithoutItsFollowUp) {
    StartAds();
    for (bool rewarded : {false, true}) {
        int followUps = 0;
        // This covers one show, so it is set again for each kind of ad. The request still returns
        // true and pauses the game; the failure arrives with the next tick, which resumes the game
        // and drops the follow-up.
        network().FailNextShow();
        const bool shown = rewarded ? SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP)
                                    : SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_RETRY);
        ASSERT_TRUE(shown) << "the failure is only known when the network answers";
        SDKManager::successCallback = [&] { ++followUps; };
        EXPECT_EQ(Time::timeScale(), 0.0f);
        engine->Tick();
        EXPECT_EQ(Time::timeScale(), 1.0f) << rewarded;
        Run(2.0f);
        EXPECT_EQ(followUps, 0) << rewarded;
    }
}

TEST_F(AdService, TheGameSoundPausesWhileAnAdIsUp) {
    StartAds();
    // One second of a constant level: 48000 samples at 48000 per second in one channel.
    auto clip = std::make_shared<AudioClip>("hum", std::vector<float>(48000, 0.1f), 48000, 1);
    AudioManager* audio = AudioManager::Create();
    ASSERT_NE(audio, nullptr);
    engine->Tick();  // the player starts its own beds first
    audio->PlayLoopSfx_gentleWave(clip, clip, 0.5f);
    AudioSource* wave = audio->gentleWave.get();
    ASSERT_TRUE(wave && wave->isPlaying());

    ASSERT_TRUE(SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_NORMAL_LEVEL));
    // The pause comes with the request itself, before another frame has run.
    EXPECT_TRUE(wave->isPaused());
    EXPECT_FLOAT_EQ(wave->volume(), 0.0f);
    Run(1.1f);
    EXPECT_TRUE(wave->isPlaying()) << "the ambience comes back when the ad closes";
    EXPECT_GT(wave->volume(), 0.0f);
}

TEST_F(AdService, TheGameGetsNoInputWhileAnAdIsUp) {
    StartAds();
    ASSERT_TRUE(SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_NORMAL_LEVEL));
    engine->input().Push({PointerEventKind::MouseDown, Vec2(375, 667), 0});
    engine->Tick();
    // The press went into the engine's queue as usual, but the game's own query must not report
    // it.
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

}  // namespace
}  // namespace df::testing
