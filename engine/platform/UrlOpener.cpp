/*
 * Checks each link against a short list of schemes before handing it to the installed opener's
 * Launch. Until another opener is installed, Get supplies one that only records links.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/RecordingUrlOpener.h"

namespace df {
namespace {

std::unique_ptr<UrlOpener>& Installed() {
    static std::unique_ptr<UrlOpener> opener;
    return opener;
}

// Only the text is lowercased, so the prefix must be given in lowercase.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view url) {
    // Control characters are refused anywhere in the link; bytes from 0x80 up pass.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    for (std::string_view prefix : {"http://", "https://", "market://"})
        if (StartsWithNoCase(url, prefix) && url.size() > prefix.size()) return true;
    return false;
}

bool UrlOpener::OpenUrl(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("url: refused to open \"", url, "\": only http, https and market links are opened");
        return false;
    }
    return Launch(url);
}

UrlOpener& UrlOpener::Get() {
    auto& opener = Installed();
    if (!opener) opener = std::make_unique<RecordingUrlOpener>();
    return *opener;
}

void UrlOpener::Install(std::unique_ptr<UrlOpener> opener) {
    Installed() = std::move(opener);
}

}  // namespace df
