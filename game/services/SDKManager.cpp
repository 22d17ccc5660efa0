/*
 * Starts analytics and ads, and runs each full-screen ad request through one path. Play refuses
 * the request with a toast, or records it in analytics, drops the old follow-up, pauses the game
 * and hands over to AdsManager. The caller may set successCallback only after it gets true back,
 * because Play clears it on the way. Settings are loaded on first use and shared by all methods
 * here. Design events take a separate path: they are merged into a parameter list, logged as JSON
 * text and passed to analytics.
 */
#include "game/services/SDKManager.h"

#include "game/services/AudioManager.h"
#include "game/ui/ToastManager.h"

#include <algorithm>
#include <optional>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/platform/AdNetwork.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/Messages.h"
#include "game/services/AdsManager.h"
#include "game/services/GameEvent.h"

namespace df {
namespace {

// An empty optional means not loaded yet. Keeping it inside a function creates it on first use,
// independent of the order in which other statics are built.
std::optional<PlatformSettings>& LoadedSettings() {
    static std::optional<PlatformSettings> settings;
    return settings;
}

// The only toast the game shows lasts a second.
constexpr float kNoAdsToastSeconds = 1.0f;

int CurrentLevel() {
    return Store::Get().GetInt(G::GAME_LEVEL, G::LEVEL_START_ID);
}

}  // namespace

const PlatformSettings& SDKManager::Settings() {
    auto& settings = LoadedSettings();
    // A failed load stores default settings, so the file is not tried again until ResetForTests
    // empties the optional.
    if (!settings) settings = PlatformSettings::Load().value_or(PlatformSettings{});
    return *settings;
}

void SDKManager::InitAds() {
    // Makes repeated calls harmless: services are initialised and the first ads requested once per
    // run.
    if (initialized) return;
    const PlatformSettings& settings = Settings();
    Analytics::Get().Init(settings.analytics.appKey, settings.analytics.channel);
    AdNetwork::Get().Init(settings.ads.appId, settings.ads.appKey);
    // Loading comes after AdNetwork has received its app id and key.
    LoadAds();
    initialized = true;
}

void SDKManager::LoadAds() {
    AdsManager& ads = AdsManager::instance();
    ads.loadVideo();
    ads.loadInterstitialAd();
    ads.loadBannerAd();
}

bool SDKManager::IsMasterSwitchOn() {
    // Without loaded game data the switch counts as off, so ShowBannerAds does nothing.
    return G::dc.gd && G::dc.gd->adsConfig.masterSwitch == G::MASTER_SWITCH_ON;
}

bool SDKManager::PlayInterstitialAd(const std::string& placement) {
    return Play(placement, false);
}

bool SDKManager::PlayRewardedAd(const std::string& placement) {
    return Play(placement, true);
}

// Shared by both ad kinds. Every refusal returns before the callback, the pause or analytics are
// touched, so a refused request cannot disturb the ad on screen.
bool SDKManager::Play(const std::string& placement, bool rewarded) {
    const AdPlacementSettings& ids = Settings().ads.placements;
    AdNetwork& network = AdNetwork::Get();
    // One ad at a time: the one on screen keeps its follow-up and the game stays paused under it.
    if (network.IsShowing()) {
        Log::Warning("ads: ", placement, " asked for an ad while another is on screen");
        ShowNoAdsToast();
        return false;
    }
    // Only the slot of the requested kind is checked; a ready interstitial does not stand in for a
    // missing rewarded video.
    const bool ready =
        rewarded ? network.IsRewardedReady(ids.rewarded) : network.IsInterstitialReady(ids.interstitial);
    if (!ready) {
        ShowNoAdsToast();
        return false;
    }
    const int level = CurrentLevel();
    if (rewarded) {
        Analytics::Get().Event(GameEvent::Reward, GameEvent::AdValue(level, placement));
    } else {
        // An interstitial sends two events under one name: a fixed value for the overall count,
        // and one with level and placement. A rewarded video sends only the second sort.
        Analytics::Get().Event(GameEvent::Interstitial, "TotalReward");
        Analytics::Get().Event(GameEvent::Interstitial, GameEvent::AdValue(level, placement));
    }
    // Whatever an earlier request registered belonged to its own ad.
    DropSuccessCallback();
    // The pause precedes the show call, so a resume that happens during that call is not
    // overwritten by a late pause.
    PauseGame(true);
    AdsManager& ads = AdsManager::instance();
    if (rewarded)
        ads.showVideo();
    else
        ads.showInterstitialAd();
    return true;
}

void SDKManager::ShowBannerAds() {
    if (IsMasterSwitchOn()) AdsManager::instance().showBannerAd();
}

void SDKManager::LoadRewardAd(const std::string& id) {
    AdsManager::instance().loadVideo(id);
}

void SDKManager::LoadInterstitialAd() {
    AdsManager::instance().loadInterstitialAd();
}

std::string SDKManager::UpgradeRewardedPlacement() {
    return Settings().ads.placements.upgradeRewarded;
}

void SDKManager::RunSuccessCallback() {
    // Taken out first: the follow-up may show another ad and register that one's.
    std::function<void()> followUp = std::move(successCallback);
    // A moved-from std::function may still hold something, so it is emptied explicitly before the
    // follow-up runs. Clearing it afterwards would erase a callback the follow-up had just
    // registered.
    successCallback = nullptr;
    if (followUp) followUp();
}

void SDKManager::PauseGame(bool paused) {
    PauseGameSound(paused);
    // Resuming sets the scale to 1 and does not restore an earlier value. With no engine running,
    // only the sound part takes effect.
    if (Engine::Exists()) Time::SetTimeScale(paused ? 0.0f : 1.0f);
}

void SDKManager::PauseGameSound(bool paused) {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopAudio(paused);
}

void SDKManager::ShowNoAdsToast() {
    Log::Info("toast: ", Messages::NO_ADS);
    ToastManager::Show(Messages::NO_ADS, kNoAdsToastSeconds);
}

void SDKManager::LogDesignEvent(const std::string& eventName,
                                const std::vector<std::string>& parameterNameAndValue) {
    // An event without parameters is neither logged nor passed on.
    if (parameterNameAndValue.empty()) return;
    if (parameterNameAndValue.size() % 2 != 0)
        Log::Warning("design event ", eventName, ": parameter \"", parameterNameAndValue.back(),
                     "\" has no value and is left out");
    std::vector<std::pair<std::string, std::string>> params;
    // The bound i + 1 skips a trailing name without a value: with three entries only the pair at 0
    // and 1 is read.
    for (std::size_t i = 0; i + 1 < parameterNameAndValue.size(); i += 2) {
        const std::string& name = parameterNameAndValue[i];
        const std::string& value = parameterNameAndValue[i + 1];
        // A linear search over a vector keeps the first-given order, which a sorted map would
        // lose. The names a, b, a with values 1, 2, 3 give a=3, b=2.
        auto it = std::find_if(params.begin(), params.end(), [&](const auto& p) { return p.first == name; });
        if (it != params.end())
            it->second = value;
        else
            params.emplace_back(name, value);
    }
    std::string text = "{";
    for (const auto& [name, value] : params) {
        // A length above 1 means a pair already follows the opening brace, so a comma is due. Two
        // pairs give {"a":"3","b":"2"}.
        if (text.size() > 1) text += ",";
        // Dumping through Json adds the quotes and escapes special characters in names and values.
        text += Json(name).dump() + ":" + Json(value).dump();
    }
    text += "}";
    // The list grows for the whole run; only ResetForTests clears it.
    DesignEventLog().push_back({eventName, text});
    Analytics::Get().Design(eventName, std::move(params));
}

std::vector<AnalyticsEvent>& SDKManager::DesignEventLog() {
    static std::vector<AnalyticsEvent> events;
    return events;
}

const std::vector<AnalyticsEvent>& SDKManager::designEvents() {
    return DesignEventLog();
}

void SDKManager::ResetForTests() {
    successCallback = nullptr;
    initialized = false;
    // This destroys the settings object, so references obtained earlier from Settings() must not
    // be used afterwards.
    LoadedSettings().reset();
    DesignEventLog().clear();
    AdsManager::ResetListeners();
}

}  // namespace df
