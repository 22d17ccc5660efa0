/*
 * Turns a JSON settings text into a PlatformSettings. Load finds the resource and passes its text
 * to Parse, which checks that the root is an object and then reads field by field through a Reader
 * that carries the source name for its messages. Only a missing resource, unparsable text or a
 * root that is not an object gives nullopt; a bad field costs no more than a log line.
 */
#include "engine/platform/PlatformSettings.h"

#include <cctype>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// The shapes the services hand out: keys of lowercase hex digits, ids of a letter and 13 of them.
bool IsHexKey(std::string_view text, std::size_t length) {
    // The exact length is required, so a key with one digit too many or too few fails before its
    // characters are looked at.
    if (text.size() != length) return false;
    for (char c : text)
        if (!IsLowerHex(c)) return false;
    return true;
}

bool IsServiceId(std::string_view text) {
    // The size is tested first, which keeps text[0] and substr(1) valid for short or empty text.
    // The leading letter may be any of a to z, not just a hex digit.
    return text.size() == 14 && text[0] >= 'a' && text[0] <= 'z' && IsHexKey(text.substr(1), 13);
}

bool IsPackageId(std::string_view text) {
    // At least one dot is needed, and not at either end: "com.example" passes, while "example" and
    // ".example" do not.
    if (text.empty() || text.find('.') == std::string_view::npos || text.front() == '.' || text.back() == '.')
        return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char may
    // hold for non-ASCII bytes.
    for (char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '_') return false;
    return true;
}

class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    // The string at a "/"-separated path; a missing or non-string value is logged and left empty.
    std::string Text(const Json& root, const std::string& path, bool (*valid)(std::string_view)) {
        const Json* node = &root;
        std::string_view rest = path;
        // Goes one object deeper per path part: "ads/placements/banner" looks up "ads", then
        // "placements", then "banner". The node turns null when a part is missing or its parent is
        // not an object, and that ends the loop.
        while (node && !rest.empty()) {
            std::size_t slash = rest.find('/');
            std::string key(rest.substr(0, slash));
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            auto it = node->is_object() ? node->find(key) : node->end();
            node = node->is_object() && it != node->end() ? &*it : nullptr;
        }
        if (!node || !node->is_string()) {
            Log::Error("settings: ", source_, ": \"", path, "\" is missing or not a string");
            return {};
        }
        std::string value = node->get<std::string>();
        // The value itself may be a key: only the field is named.
        if (valid && !valid(value))
            Log::Warning("settings: ", source_, ": \"", path, "\" has an unexpected form");
        // An unexpected form only causes a warning; the value is returned as it was read.
        return value;
    }

  private:
    std::string source_;
};

}  // namespace

std::string PlatformSettings::StoreLink() const {
    return "market://details?id=" + store.packageId;
}

std::optional<PlatformSettings> PlatformSettings::Load(const std::string& resourcePath) {
    auto text = Resources::LoadText(resourcePath);
    if (!text) {
        Log::Error("settings: \"", Resources::LookedFor(resourcePath),
                   "\" does not exist; ads, analytics and the store link stay off");
        return std::nullopt;
    }
    std::string source = Resources::FileFor(resourcePath);
    // The file's own name is preferred in messages, with the resource path standing in when
    // FileFor gives none.
    return Parse(*text, source.empty() ? resourcePath : source);
}

std::optional<PlatformSettings> PlatformSettings::Parse(const std::string& text,
                                                        const std::string& sourceName) {
    JsonError error;
    auto json = ParseJson(text, sourceName, &error);
    if (!json || !json->is_object()) {
        // Valid JSON with another root, such as an array, gets its own message; for text that did
        // not parse, the parser's message is logged.
        Log::Error("settings: ", json ? sourceName + ": not a JSON object" : error.message);
        return std::nullopt;
    }
    Reader read(sourceName);
    // These lambdas capture nothing, so they convert to the plain function pointer that Text
    // takes.
    auto hex32 = [](std::string_view s) { return IsHexKey(s, 32); };
    auto hex24 = [](std::string_view s) { return IsHexKey(s, 24); };
    PlatformSettings settings;
    settings.ads.appId = read.Text(*json, "ads/appId", IsServiceId);
    settings.ads.appKey = read.Text(*json, "ads/appKey", hex32);
    settings.ads.placements.rewarded = read.Text(*json, "ads/placements/rewarded", IsServiceId);
    settings.ads.placements.interstitial = read.Text(*json, "ads/placements/interstitial", IsServiceId);
    settings.ads.placements.banner = read.Text(*json, "ads/placements/banner", IsServiceId);
    settings.ads.placements.upgradeRewarded = read.Text(*json, "ads/placements/upgradeRewarded", IsServiceId);
    settings.analytics.appKey = read.Text(*json, "analytics/appKey", hex24);
    // Null means no shape check: any string is accepted as the channel without a warning.
    settings.analytics.channel = read.Text(*json, "analytics/channel", nullptr);
    settings.store.packageId = read.Text(*json, "store/packageId", IsPackageId);
    return settings;
}

}  // namespace df
