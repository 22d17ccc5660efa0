/*
 * Finds the text for a key in a table that is loaded on first use. The stored language code
 * selects the file, and the static table and loaded flag are shared by all callers. After the code
 * changes, Reset must be called, or lookups go on using the old table.
 */
#include "game/data/L.h"

#include <cctype>
#include <optional>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"

namespace df {

std::string L::LanguageCode() {
    return Store::Get().GetString(G::LANG, "cn");
}

std::string L::FilePath() {
    return "data/languages/" + LanguageCode();
}

namespace {

// The table at filePath, or nullopt with the reason for the log.
std::optional<std::map<std::string, std::string>> ReadTable(const std::string& filePath, std::string* why) {
    auto text = Resources::LoadText(filePath);
    if (!text) {
        *why = filePath + "does not exist! (looked for " + Resources::LookedFor(filePath) + ")";
        return std::nullopt;
    }
    // The resolved file name is only for the parse error; the logical path replaces it when none
    // is found.
    std::string file = Resources::FileFor(filePath);
    JsonError error;
    auto table = ParseStringObject(*text, file.empty() ? filePath : file, &error);
    if (!table) *why = error.message;
    return table;
}

}  // namespace

bool L::SetLocale(const std::string& filePath) {
    std::string why;
    auto table = ReadTable(filePath, &why);
    if (!table) {
        Log::Error(why);
        return false;
    }
    // Replaces the whole table, so no entries of the previous language remain.
    locale = std::move(*table);
    return true;
}

std::string L::_(const std::string& k) {
    if (!loaded) {
        // Set before the attempt, so a failed load is not repeated and logged for every text.
        loaded = true;
        if (!SetLocale(FilePath()) && LanguageCode() != "en") {
            // The English table stands in; its own faults are reported when it is the one chosen.
            std::string why;
            if (auto english = ReadTable("data/languages/en", &why)) locale = std::move(*english);
        }
    }
    std::string key;
    key.reserve(k.size());
    for (char c : k) {
        if (c == '\n') {
            // "A", line break, "B" becomes four characters: A, backslash, n, B.
            key += "\\n";
        } else {
            key += c;
        }
    }
    auto it = locale.find(key);
    if (it != locale.end() && !it->second.empty()) return it->second;
    // Returns k rather than key, so the real line breaks survive.
    return k;
}

void L::Reset() {
    locale.clear();
    loaded = false;
}

std::string L::DefaultLanguageFor(const std::string& systemLanguage) {
    std::string lower;
    // The cast matters: std::tolower is undefined for negative char values.
    for (char c : systemLanguage) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // rfind with position 0 tests only the start: "en_US" matches, "french" does not.
    bool english = lower == "english" || lower == "en" || lower == "eng" || lower.rfind("en_", 0) == 0 ||
                   lower.rfind("en-", 0) == 0 || lower.rfind("en.", 0) == 0;
    return english ? "en" : "cn";
}

void L::StoreDefaultLanguage(const std::string& systemLanguage) {
    auto& store = Store::Get();
    // A code already stored wins, so later starts keep the player's choice.
    if (!store.GetString(G::LANG, "").empty()) return;
    std::string code = DefaultLanguageFor(systemLanguage);
    Log::Info("langCode", code);
    store.SetString(G::LANG, code);
}

}  // namespace df

namespace df {

void L::StoreDefaultLanguage() {
    StoreDefaultLanguage(SystemLanguage::Get());
}

}  // namespace df
