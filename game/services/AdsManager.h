#pragma once
// The service objects of the ads: one persistent component that loads and shows the rewarded video,
// the interstitial and the banner, and whose listeners resume the game when an ad ends.

#include <string>

#include "engine/core/Component.h"

namespace df {

class AdsManager : public Component {
  public:
    // The single instance, created on first use on an object that survives scene changes.
    static AdsManager& instance();

    // Each listener is installed once per ad network.
    static inline bool callbackListener = false;
    static inline bool callback = false;
    static inline bool bannerCallback = false;

    // Screen width by this many pixels.
    static constexpr int kBannerHeight = 150;

    void loadVideo();
    void loadVideo(const std::string& placementId);
    void showVideo();
    void loadInterstitialAd();
    void showInterstitialAd();
    void loadBannerAd();
    void showBannerAd();
    void hideBannerAd();
    void reshowBannerAd();
    void removeBannerAd();

    static void ResetListeners();

    void OnDestroy() override;

  private:
    static void InstallRewardedListener();
    static void InstallInterstitialListener();
    static void InstallBannerListener();
};

}  // namespace df
