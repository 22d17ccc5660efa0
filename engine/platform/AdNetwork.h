#pragma once
// A local, simulated ad network with rewarded videos, interstitials and a bottom banner. It needs no
// network: an "ad" is a state that stays on screen for a second of unscaled time and then closes.
//
// Every notification is queued and delivered by Pump, which the frame loop calls once per frame with
// the unscaled frame time, so listeners run on the frame loop and never inside the call that caused
// them. Notifications queued while listeners run wait for the next Pump.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace df {

enum class AdFormat { Rewarded, Interstitial, Banner };

// How the simulated network behaves. Rewarding is the headless default.
enum class AdMode {
    Rewarding,  // ads are ready and close with the reward after a second
    Never,      // nothing is ever ready (--ads none)
    Skipping,   // ads are ready and close after a second without the reward (--ads skip)
};

// "reward", "none" or "skip"; nothing for any other text.
std::optional<AdMode> ParseAdMode(std::string_view text);

struct RewardedAdListener {
    std::function<void(const std::string& placement, bool rewarded)> onClosed;
    std::function<void(const std::string& placement, const std::string& error)> onShowFailed;
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, const std::string& error)> onLoadFailed;
};

struct InterstitialAdListener {
    std::function<void(const std::string& placement)> onClosed;
    std::function<void(const std::string& placement, const std::string& error)> onShowFailed;
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, const std::string& error)> onLoadFailed;
};

struct BannerAdListener {
    std::function<void(const std::string& placement)> onLoaded;
    std::function<void(const std::string& placement, const std::string& error)> onLoadFailed;
    std::function<void(const std::string& placement)> onClosed;
};

struct BannerSize {
    int width = 0;
    int height = 0;
};

enum class BannerPosition { Bottom, Top };

struct BannerState {
    BannerSize size;
    BannerPosition position = BannerPosition::Bottom;
    bool visible = false;
};

class AdNetwork {
public:
    static constexpr double kShowSeconds = 1.0;

    // The network in use; tests install a fresh one.
    static AdNetwork& Get();
    static void Install(std::unique_ptr<AdNetwork> network);

    void Init(const std::string& appId, const std::string& appKey);
    bool initialized() const { return initialized_; }
    const std::string& appId() const { return appId_; }

    void SetRewardedListener(RewardedAdListener listener) { rewardedListener_ = std::move(listener); }
    void LoadRewarded(const std::string& placement, const std::map<std::string, std::string>& extras = {});
    bool IsRewardedReady(const std::string& placement) const;
    void ShowRewarded(const std::string& placement);

    void SetInterstitialListener(InterstitialAdListener listener) {
        interstitialListener_ = std::move(listener);
    }
    void LoadInterstitial(const std::string& placement,
                          const std::map<std::string, std::string>& extras = {});
    bool IsInterstitialReady(const std::string& placement) const;
    void ShowInterstitial(const std::string& placement);

    void SetBannerListener(BannerAdListener listener) { bannerListener_ = std::move(listener); }
    void LoadBanner(const std::string& placement, BannerSize size);
    void ShowBanner(const std::string& placement, BannerPosition position = BannerPosition::Bottom);
    void HideBanner(const std::string& placement);
    void ReshowBanner(const std::string& placement);
    // Takes the banner away for good; its closed notification follows.
    void RemoveBanner(const std::string& placement);
    // Null when no banner of that placement is loaded.
    const BannerState* Banner(const std::string& placement) const;

    // A full-screen ad is on screen (from a successful show until it closes).
    bool IsShowing() const { return showing_.has_value(); }
    std::optional<AdFormat> showingFormat() const;

    // Advances the ad on screen by unscaled seconds and delivers the queued notifications.
    void Pump(float unscaledDt);

    void SetMode(AdMode mode) { mode_ = mode; }
    AdMode mode() const { return mode_; }

    // Test hooks. CloseNow ends the ad on screen at once (rewarded only says whether a rewarded video
    // pays); FailNextShow makes the next show fail; with auto-close off an ad stays until CloseNow.
    void CloseNow(bool rewarded);
    void FailNextShow(std::string error = "the ad failed to play");
    void SetAutoClose(bool autoClose) { autoClose_ = autoClose; }
    std::size_t pendingNotifications() const { return queue_.size(); }

private:
    enum class NoticeKind { Loaded, LoadFailed, Closed, ShowFailed };
    struct Notice {
        AdFormat format;
        NoticeKind kind;
        std::string placement;
        std::string error;
        bool rewarded = false;
    };
    struct OnScreen {
        AdFormat format;
        std::string placement;
        double seconds = 0;
    };

    // Why no ad can be loaded now; empty when one can.
    std::string LoadError() const;
    void Load(AdFormat format, const std::string& placement);
    bool IsReady(AdFormat format, const std::string& placement) const;
    void Show(AdFormat format, const std::string& placement);
    void Close(bool rewarded);
    void Queue(AdFormat format, NoticeKind kind, const std::string& placement, std::string error = {},
               bool rewarded = false);
    void Deliver(const Notice& notice);
    template <class Listener>
    static void DeliverTo(const Listener& listener, const Notice& notice);
    std::set<std::string>& LoadedOf(AdFormat format);
    const std::set<std::string>& LoadedOf(AdFormat format) const;

    bool initialized_ = false;
    std::string appId_;
    AdMode mode_ = AdMode::Rewarding;
    bool autoClose_ = true;
    std::optional<std::string> failNextShow_;

    RewardedAdListener rewardedListener_;
    InterstitialAdListener interstitialListener_;
    BannerAdListener bannerListener_;

    std::set<std::string> loadedRewarded_;
    std::set<std::string> loadedInterstitials_;
    std::map<std::string, BannerState> banners_;
    std::optional<OnScreen> showing_;
    std::deque<Notice> queue_;
};

}  // namespace df
