/*
 * Checks how a language code is picked from the locale variables. The table test passes its own
 * lookup function and leaves the process environment alone; the other test changes the real LC_ALL
 * and therefore has to restore it.
 */
#include <cstdlib>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/SystemLanguage.h"

namespace df {
namespace {

// A name absent from env stands for an unset variable, which is distinct from one set to an empty
// string.
struct LanguageCase {
    std::map<std::string, std::string> env;
    const char* expected;
};

TEST(SystemLanguageTest, ReadsTheVariablesInGettextOrder) {
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. LANGUAGE is a list whose empty entries
    // are skipped, so ":zh_TW:en" gives "zh". Region, encoding and modifier are cut off, and a
    // malformed value falls back to "en".
    const LanguageCase cases[] = {
        {{}, "en"},
        {{{"LANG", "zh_CN.UTF-8"}}, "zh"},
        {{{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE.UTF-8"}}, "de"},
        {{{"LANG", "en_GB.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:en"}}, "fr"},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ":zh_TW:en"}}, "zh"},
        {{{"LANGUAGE", "fr"}}, "en"},  // gettext ignores LANGUAGE under the C locale
        {{{"LANG", "C.UTF-8"}}, "en"},
        {{{"LANG", "POSIX"}}, "en"},
        {{{"LANG", ""}, {"LC_ALL", ""}}, "en"},
        {{{"LANG", "sr_RS@latin"}}, "sr"},
        {{{"LANG", "fil_PH"}}, "fil"},
        {{{"LANG", "garbage-value"}}, "en"},
    };
    for (const auto& c : cases) {
        std::string trace;
        for (const auto& [k, v] : c.env) trace += k + "=" + v + " ";
        SCOPED_TRACE(trace);
        auto getenv = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLanguage::FromEnvironment(getenv), c.expected);
    }
}

TEST(SystemLanguageTest, AnOverrideHidesTheEnvironment) {
    const char* saved = std::getenv("LC_ALL");
    // Copied because setenv below may invalidate the pointer that getenv returned.
    std::string savedValue = saved ? saved : "";
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(SystemLanguage::Get(), "fr");
    SystemLanguage::SetOverride("en");
    EXPECT_EQ(SystemLanguage::Get(), "en");
    // The override is global and would otherwise decide the language in later tests.
    SystemLanguage::ClearOverride();
    EXPECT_EQ(SystemLanguage::Get(), "fr");
    if (saved)
        setenv("LC_ALL", savedValue.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
}  // namespace df
