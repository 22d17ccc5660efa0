/*
 * Simulates an ad network in memory. Load and show calls change the state at once, but their
 * outcome is queued as a notice, and Pump later hands it to the listener for its format. Rewarded
 * and interstitial ads share one load path and a single on-screen slot, which Pump times and
 * closes; banners keep their own state per placement. Init has to succeed before a load can.
 */
#include "engine/platform/AdNetwork.h"

#include <type_traits>

#include "engine/core/Log.h"

namespace df {
namespace {

// The one holder behind Get and Install. As a function-local static it is built on first use,
// whatever the order of static initialisation.
std::unique_ptr<AdNetwork>& Installed() {
    static std::unique_ptr<AdNetwork> network;
    return network;
}

// Ticks of 1/60 s add up to a second only within rounding.
constexpr double kTimeSlack = 1e-6;

}  // namespace

std::optional<AdMode> ParseAdMode(std::string_view text) {
    if (text == "reward") return AdMode::Rewarding;
    if (text == "none") return AdMode::Never;
    if (text == "skip") return AdMode::Skipping;
    return std::nullopt;
}

AdNetwork& AdNetwork::Get() {
    auto& network = Installed();
    if (!network) network = std::make_unique<AdNetwork>();
    return *network;
}

// Destroys the previous network, so references obtained from Get before this call dangle.
// Installing null makes the next Get create a default network.
void AdNetwork::Install(std::unique_ptr<AdNetwork> network) {
    Installed() = std::move(network);
}

void AdNetwork::Init(const std::string& appId, const std::string& appKey) {
    // A rejected call returns before changing anything, so a network that was already started
    // stays started.
    if (appId.empty() || appKey.empty()) {
        Log::Error("ads: cannot start without an application id and key");
        return;
    }
    // The key is a credential: it is checked for presence, never logged.
    initialized_ = true;
    appId_ = appId;
    Log::Info("ads: started the local ad network for application ", appId);
}

// Every format but Rewarded gets the interstitial set, so banners must not come through here; they
// live in banners_.
std::set<std::string>& AdNetwork::LoadedOf(AdFormat format) {
    return format == AdFormat::Rewarded ? loadedRewarded_ : loadedInterstitials_;
}

const std::set<std::string>& AdNetwork::LoadedOf(AdFormat format) const {
    return format == AdFormat::Rewarded ? loadedRewarded_ : loadedInterstitials_;
}

void AdNetwork::Queue(AdFormat format, NoticeKind kind, const std::string& placement, std::string error,
                      bool rewarded) {
    queue_.push_back({format, kind, placement, std::move(error), rewarded});
}

// An empty result means the load may go ahead.
std::string AdNetwork::LoadError() const {
    if (!initialized_) return "the ad network is not started";
    if (mode_ == AdMode::Never) return "no ad to show";
    return {};
}

void AdNetwork::Load(AdFormat format, const std::string& placement) {
    if (std::string error = LoadError(); !error.empty())
        return Queue(format, NoticeKind::LoadFailed, placement, std::move(error));
    // The ad is ready from here on, before the listener hears of it. Loading a placement twice
    // keeps one entry but queues two notices.
    LoadedOf(format).insert(placement);
    Queue(format, NoticeKind::Loaded, placement);
}

bool AdNetwork::IsReady(AdFormat format, const std::string& placement) const {
    // The mode is tested again because it may have become Never after the ad was loaded.
    return initialized_ && mode_ != AdMode::Never && LoadedOf(format).count(placement) > 0;
}

void AdNetwork::Show(AdFormat format, const std::string& placement) {
    std::string error;
    if (showing_)
        error = "another ad is on screen";
    else if (!IsReady(format, placement))
        error = "no ad is loaded for this placement";
    else if (failNextShow_)
        error = *failNextShow_;
    if (!error.empty()) {
        // Any failed show uses up the forced failure, even one refused for another reason. The
        // placement stays loaded, so it can be shown again.
        failNextShow_.reset();
        return Queue(format, NoticeKind::ShowFailed, placement, error);
    }
    // A shown ad is used up; the game loads the next one when this one closes.
    LoadedOf(format).erase(placement);
    // A successful show queues nothing; the next notice for this ad is its Closed.
    showing_ = OnScreen{format, placement, 0.0};
}

void AdNetwork::LoadRewarded(const std::string& placement, const std::map<std::string, std::string>&) {
    Load(AdFormat::Rewarded, placement);
}

bool AdNetwork::IsRewardedReady(const std::string& placement) const {
    return IsReady(AdFormat::Rewarded, placement);
}

void AdNetwork::ShowRewarded(const std::string& placement) {
    Show(AdFormat::Rewarded, placement);
}

void AdNetwork::LoadInterstitial(const std::string& placement, const std::map<std::string, std::string>&) {
    Load(AdFormat::Interstitial, placement);
}

bool AdNetwork::IsInterstitialReady(const std::string& placement) const {
    return IsReady(AdFormat::Interstitial, placement);
}

void AdNetwork::ShowInterstitial(const std::string& placement) {
    Show(AdFormat::Interstitial, placement);
}

void AdNetwork::LoadBanner(const std::string& placement, BannerSize size) {
    if (std::string error = LoadError(); !error.empty())
        return Queue(AdFormat::Banner, NoticeKind::LoadFailed, placement, std::move(error));
    // Reloading a placement reuses its entry, so only the size changes and a visible banner stays
    // visible.
    BannerState& banner = banners_[placement];
    banner.size = size;
    Queue(AdFormat::Banner, NoticeKind::Loaded, placement);
}

void AdNetwork::ShowBanner(const std::string& placement, BannerPosition position) {
    auto it = banners_.find(placement);
    if (it == banners_.end()) {
        Log::Warning("ads: no banner is loaded for ", placement);
        return;
    }
    it->second.position = position;
    it->second.visible = true;
}

void AdNetwork::HideBanner(const std::string& placement) {
    if (auto it = banners_.find(placement); it != banners_.end()) it->second.visible = false;
}

void AdNetwork::ReshowBanner(const std::string& placement) {
    // The position from the last ShowBanner still applies.
    if (auto it = banners_.find(placement); it != banners_.end()) it->second.visible = true;
}

void AdNetwork::RemoveBanner(const std::string& placement) {
    if (banners_.erase(placement) > 0) Queue(AdFormat::Banner, NoticeKind::Closed, placement);
}

// The pointer leads into banners_ and must not be used after RemoveBanner for that placement.
const BannerState* AdNetwork::Banner(const std::string& placement) const {
    auto it = banners_.find(placement);
    return it == banners_.end() ? nullptr : &it->second;
}

std::optional<AdFormat> AdNetwork::showingFormat() const {
    if (!showing_) return std::nullopt;
    return showing_->format;
}

void AdNetwork::Close(bool rewarded) {
    if (!showing_) return;
    // Taken out before the reset, which destroys the stored ad whose format and placement the
    // notice needs.
    OnScreen ad = std::move(*showing_);
    showing_.reset();
    Queue(ad.format, NoticeKind::Closed, ad.placement, {}, ad.format == AdFormat::Rewarded && rewarded);
}

// Ends the ad without waiting for kShowSeconds. The caller decides the reward, whatever the mode,
// and the listener hears of it at the next Pump.
void AdNetwork::CloseNow(bool rewarded) {
    Close(rewarded);
}

void AdNetwork::FailNextShow(std::string error) {
    failNextShow_ = std::move(error);
}

void AdNetwork::Pump(float unscaledDt) {
    // Timing runs before delivery, so an ad that ends in this pump also has its Closed notice
    // counted below. With two notices queued, a load made by the first listener adds a third,
    // which waits.
    if (showing_ && autoClose_) {
        showing_->seconds += unscaledDt;
        // A sum that falls 1e-7 short of kShowSeconds still closes on this tick. Skipping mode
        // closes without a reward.
        if (showing_->seconds + kTimeSlack >= kShowSeconds) Close(mode_ == AdMode::Rewarding);
    }
    // Only what was queued before this pump: listeners that load or show again are answered next frame.
    for (std::size_t count = queue_.size(); count > 0 && !queue_.empty(); --count) {
        // Moved out and popped before delivery, so a listener that calls Pump itself neither gets
        // this notice again nor pulls it away.
        Notice notice = std::move(queue_.front());
        queue_.pop_front();
        Deliver(notice);
    }
}

template <class Listener>
void AdNetwork::DeliverTo(const Listener& l, const Notice& notice) {
    // A copy, so a listener that replaces itself does not destroy the function it runs in.
    auto call = [](auto fn, const auto&... args) {
        // With no callback set, the notice is dropped.
        if (fn) fn(args...);
    };
    switch (notice.kind) {
        case NoticeKind::Loaded:
            return call(l.onLoaded, notice.placement);
        case NoticeKind::LoadFailed:
            return call(l.onLoadFailed, notice.placement, notice.error);
        case NoticeKind::Closed:
            // Chosen at compile time, because only the rewarded listener's onClosed takes the
            // reward flag and the other call would not compile for it.
            if constexpr (std::is_same_v<Listener, RewardedAdListener>)
                return call(l.onClosed, notice.placement, notice.rewarded);
            else
                return call(l.onClosed, notice.placement);
        case NoticeKind::ShowFailed:
            // A banner is never shown full-screen, so it has no show to fail.
            if constexpr (!std::is_same_v<Listener, BannerAdListener>)
                return call(l.onShowFailed, notice.placement, notice.error);
            return;
    }
}

// The listener is looked up at delivery, so one set after the notice was queued still receives it.
void AdNetwork::Deliver(const Notice& notice) {
    switch (notice.format) {
        case AdFormat::Rewarded:
            return DeliverTo(rewardedListener_, notice);
        case AdFormat::Interstitial:
            return DeliverTo(interstitialListener_, notice);
        case AdFormat::Banner:
            return DeliverTo(bannerListener_, notice);
    }
}

}  // namespace df
