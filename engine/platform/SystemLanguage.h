#pragma once
// The device's language as a two-letter code ("en", "zh", "fr"). The game only asks whether it is
// English. Headless runs fix it with an override so nothing depends on the machine's settings.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace df {

class SystemLanguage {
public:
    using EnvReader = std::function<const char*(const char* name)>;

    // The override when one is set, else the environment's language.
    static std::string Get();
    static void SetOverride(std::string code);
    static void ClearOverride();

    // LANGUAGE (its first usable entry), then LC_ALL, LC_MESSAGES and LANG, as gettext reads them;
    // "en" when none names a language.
    static std::string FromEnvironment(const EnvReader& getenv);
    // "zh_CN.UTF-8" -> "zh"; "C" and "POSIX" -> "en"; nothing for text that is no locale name.
    static std::optional<std::string> LanguageOf(std::string_view locale);

private:
    static std::optional<std::string>& Override();
};

}  // namespace df
