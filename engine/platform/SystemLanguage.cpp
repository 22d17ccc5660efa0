/*
 * Finds the language code from an override or, failing that, from the locale variables.
 * FromEnvironment takes the variable reader as a parameter, so the rules can run without touching
 * the real environment, and LanguageOf reduces each locale name to its code.
 */
#include "engine/platform/SystemLanguage.h"

#include <cstdlib>

namespace df {

std::optional<std::string>& SystemLanguage::Override() {
    static std::optional<std::string> code;
    return code;
}

std::string SystemLanguage::Get() {
    if (Override()) return *Override();
    return FromEnvironment([](const char* name) { return std::getenv(name); });
}

void SystemLanguage::SetOverride(std::string code) {
    Override() = std::move(code);
}

void SystemLanguage::ClearOverride() {
    Override().reset();
}

std::optional<std::string> SystemLanguage::LanguageOf(std::string_view locale) {
    // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" leaves "pt". With no separator the
    // whole text is kept.
    std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
    if (language == "C" || language == "POSIX") return "en";
    if (language.size() < 2 || language.size() > 3) return std::nullopt;
    std::string code;
    for (char c : language) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return std::nullopt;
        code += c;
    }
    return code;
}

std::string SystemLanguage::FromEnvironment(const EnvReader& getenv) {
    std::string_view locale;
    // The first variable that is set and not empty wins, so LC_ALL=fr_FR hides LANG=de_DE.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // gettext ignores LANGUAGE when the locale is the plain C one.
    auto localeLanguage = LanguageOf(locale);
    bool plainC = locale.empty() || locale == "C" || locale == "POSIX";
    if (const char* list = getenv("LANGUAGE"); list && *list && !plainC) {
        std::string_view entries = list;
        while (!entries.empty()) {
            std::size_t colon = entries.find(':');
            // Entries that name no language are skipped: "1:de:en" gives "de", since "1" is too
            // short to be a code.
            if (auto code = LanguageOf(entries.substr(0, colon))) return *code;
            if (colon == std::string_view::npos) break;
            entries.remove_prefix(colon + 1);
        }
    }
    return localeLanguage.value_or("en");
}

}  // namespace df
