#pragma once
// The ids and keys of the outside services and the store package name, read from one settings file
// ("data/settings", assets/data/settings.json) so that none of them is written into the code.

#include <optional>
#include <string>

namespace df {

struct AdPlacementSettings {
    std::string rewarded;
    std::string interstitial;
    std::string banner;
    std::string upgradeRewarded;  // the free scene upgrade's video
};

struct AdSettings {
    std::string appId;
    std::string appKey;
    AdPlacementSettings placements;
};

struct AnalyticsSettings {
    std::string appKey;
    std::string channel;
};

struct StoreSettings {
    std::string packageId;
};

struct PlatformSettings {
    AdSettings ads;
    AnalyticsSettings analytics;
    StoreSettings store;

    // "market://details?id=" + the package id.
    std::string StoreLink() const;

    // Reads the settings resource. Missing or malformed fields are logged one by one (naming the
    // field and the file) and left empty; nullopt when the file is missing or is not JSON.
    static std::optional<PlatformSettings> Load(const std::string& resourcePath = "data/settings");
    static std::optional<PlatformSettings> Parse(const std::string& text, const std::string& sourceName);
};

}  // namespace df
