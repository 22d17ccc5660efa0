/*
 * Passes requests for the rewarded video, the interstitial and the banner to AdNetwork, with
 * placement ids taken from the SDKManager settings. The first load of a kind installs that kind's
 * listener, so a load has to come before a show for the outcome to be handled here. When a
 * full-screen ad closes, its listener resumes the game, settles the success callback held by
 * SDKManager and loads the next ad. The three installed flags are static and outlive the
 * component.
 */
#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "game/services/SDKManager.h"

namespace df {
namespace {

Handle<AdsManager>& Live() {
    static Handle<AdsManager> live;
    return live;
}

const AdPlacementSettings& Ids() {
    return SDKManager::Settings().ads.placements;
}

// A full-screen ad that failed leaves the game running, with nothing to follow up.
void ResumeAfterFailure(const char* kind, const std::string& placement, const std::string& error) {
    Log::Warning("ads: the ", kind, " of ", placement, " did not play: ", error);
    // No ad was watched, so the waiting success action is discarded, and this happens before the
    // game runs again.
    SDKManager::DropSuccessCallback();
    SDKManager::PauseGame(false);
}

}  // namespace

AdsManager& AdsManager::instance() {
    if (AdsManager* live = Live().get()) return *live;
    GameObject* go = GameObject::Create("AdsManager");
    DontDestroyOnLoad(go);
    AdsManager* ads = go->AddComponent<AdsManager>();
    // The handle is set only once AddComponent has returned, so code run inside that call must not
    // ask for instance().
    Live() = ads;
    return *ads;
}

void AdsManager::OnDestroy() {
    // Only the registered component clears the handle; the next instance() call then builds a new
    // one.
    if (Live().get() == this) Live().reset();
}

void AdsManager::ResetListeners() {
    // With the flags down, the next load of each kind installs its listener again.
    callbackListener = callback = bannerCallback = false;
}

void AdsManager::InstallRewardedListener() {
    RewardedAdListener listener;
    // The lambdas capture nothing and go through instance(), so they hold no pointer to a
    // component that may be gone.
    listener.onClosed = [](const std::string&, bool rewarded) {
        SDKManager::PauseGame(false);
        if (rewarded)
            SDKManager::RunSuccessCallback();
        else
            SDKManager::DropSuccessCallback();
        // The next load uses the placement from the settings, even if the closed video was loaded
        // under another id.
        instance().loadVideo();
    };
    listener.onShowFailed = [](const std::string& placement, const std::string& error) {
        ResumeAfterFailure("rewarded video", placement, error);
    };
    AdNetwork::Get().SetRewardedListener(std::move(listener));
}

void AdsManager::InstallInterstitialListener() {
    InterstitialAdListener listener;
    listener.onClosed = [](const std::string&) {
        SDKManager::PauseGame(false);
        // An interstitial has no rewarded flag, so closing it counts as success.
        SDKManager::RunSuccessCallback();
        instance().loadInterstitialAd();
    };
    listener.onShowFailed = [](const std::string& placement, const std::string& error) {
        ResumeAfterFailure("interstitial", placement, error);
    };
    AdNetwork::Get().SetInterstitialListener(std::move(listener));
}

void AdsManager::InstallBannerListener() {
    BannerAdListener listener;
    // A loaded banner is put on screen through SDKManager, not by a direct call to showBannerAd.
    listener.onLoaded = [](const std::string&) { SDKManager::ShowBannerAds(); };
    listener.onClosed = [](const std::string& placement) {
        Log::Info("Developer callback onAdClose :", placement);
    };
    AdNetwork::Get().SetBannerListener(std::move(listener));
}

void AdsManager::loadVideo() {
    loadVideo(Ids().rewarded);
}

void AdsManager::loadVideo(const std::string& placementId) {
    if (!callbackListener) {
        // The listener goes in before the load request, so it is in place for whatever that
        // request reports.
        InstallRewardedListener();
        callbackListener = true;
    }
    AdNetwork::Get().LoadRewarded(placementId, {});
}

void AdsManager::showVideo() {
    AdNetwork::Get().ShowRewarded(Ids().rewarded);
}

void AdsManager::loadInterstitialAd() {
    if (!callback) {
        InstallInterstitialListener();
        callback = true;
    }
    AdNetwork::Get().LoadInterstitial(Ids().interstitial);
}

void AdsManager::showInterstitialAd() {
    AdNetwork::Get().ShowInterstitial(Ids().interstitial);
}

void AdsManager::loadBannerAd() {
    if (!bannerCallback) {
        InstallBannerListener();
        bannerCallback = true;
    }
    // The width is read at load time: a screen 1080 wide asks for 1080 by 150.
    AdNetwork::Get().LoadBanner(Ids().banner, BannerSize{Screen::width(), kBannerHeight});
}

void AdsManager::showBannerAd() {
    AdNetwork::Get().ShowBanner(Ids().banner, BannerPosition::Bottom);
}

void AdsManager::hideBannerAd() {
    AdNetwork::Get().HideBanner(Ids().banner);
}

void AdsManager::reshowBannerAd() {
    AdNetwork::Get().ReshowBanner(Ids().banner);
}

void AdsManager::removeBannerAd() {
    AdNetwork::Get().RemoveBanner(Ids().banner);
}

}  // namespace df
