/*
 * Exercises the text table behind L::_: which file it comes from, what a lookup returns when the
 * entry, the file or its syntax is bad, and when the table is read again. Each test starts with an
 * empty store, no registered resources and a reset L, then stores a language code under G::LANG
 * and registers JSON under the matching path. The table stays loaded after the first lookup, so a
 * changed store or resource shows only after L::Reset. The last tests cover the language chosen at
 * first start, which goes into the same G::LANG key unless one is already stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestData.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/SystemLanguage.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"

namespace df {
namespace {

class LTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::InstallFreshStore();
        Resources::Clear();
        // The asset root is shared by the whole process, so it is kept here and put back in
        // TearDown.
        root_ = Resources::AssetRoot();
        // Only the tables a test registers exist.
        Resources::SetAssetRoot("/nonexistent/df-assets");
        // L holds its table beyond a single test; without the reset, entries loaded by an earlier
        // test would answer here.
        L::Reset();
    }
    void TearDown() override {
        Resources::Clear();
        Resources::SetAssetRoot(root_);
        L::Reset();
    }
    std::string root_;
};

TEST_F(LTest, LooksUpTheStoredLanguageAndFallsBackToTheKey) {
    Store::Get().SetString(G::LANG, "cn");
    Resources::AddText("data/languages/cn", R"({"CONTINUE": "继续", "CLAIM": ""})");
    EXPECT_EQ(L::FilePath(), "data/languages/cn");
    EXPECT_EQ(L::_("CONTINUE"), "继续");
    EXPECT_EQ(L::_("SPIN"), "SPIN") << "missing entry";
    EXPECT_EQ(L::_("CLAIM"), "CLAIM") << "empty entry";
}

TEST_F(LTest, LanguageDefaultsToChineseWhenNothingIsStored) {
    EXPECT_EQ(L::LanguageCode(), "cn");
}

TEST_F(LTest, LineBreaksAreLookedUpAsBackslashN) {
    Store::Get().SetString(G::LANG, "en");
    // In JSON, \\n is a backslash followed by the letter n, so the key holds two characters there,
    // while \n in the value is a real line break. The lookup has to turn the break in its argument
    // into those two characters to find the entry.
    Resources::AddText("data/languages/en", R"({"NO ADS\\nTRY LATER": "No ads now.\nTry later."})");
    EXPECT_EQ(L::_("NO ADS\nTRY LATER"), "No ads now.\nTry later.");
    EXPECT_EQ(L::_("HOLD\nON"), "HOLD\nON") << "not found: the key with its real line break";
}

// A table that is missing or does not parse is read once and reported once until the language changes;
// a Chinese player then sees the English table, an English player the keys.
TEST_F(LTest, ABrokenTableIsReadOnceAndReportedOnce) {
    struct Case {
        const char* language;
        const char* text;  // null: no file
        const char* logged;
        const char* shown;
    };
    const Case cases[] = {
        {"cn", "{\"START\": \"开始\",\n \"SKIP\" 1}", "data/languages/cn:2:", "Start"},
        {"cn", "[\"START\"]", "data/languages/cn", "Start"},
        {"cn", nullptr, "data/languages/cndoes not exist!", "Start"},
        {"en", "{\"START\": ", "data/languages/en:1:", "START"},
        {"en", nullptr, "data/languages/endoes not exist!", "START"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + (c.text ? c.text : "(no file)"));
        Resources::Clear();
        // Only the Chinese cases get an English table to fall back on, so they show "Start" where
        // the English cases show the key.
        if (std::string(c.language) == "cn") Resources::AddText("data/languages/en", R"({"START": "Start"})");
        if (c.text) Resources::AddText(std::string("data/languages/") + c.language, c.text);
        Store::Get().SetString(G::LANG, c.language);
        // Three cases in a row use "cn"; without the reset the state left by the one before would
        // answer.
        L::Reset();
        LogCapture log;
        for (int i = 0; i < 200; ++i) EXPECT_EQ(L::_("START"), c.shown);
        EXPECT_EQ(L::_("LEVEL"), "LEVEL");
        // One line for 201 lookups, including "LEVEL", which no table holds: neither a repeated
        // nor a missing key may report again.
        ASSERT_EQ(log.lines().size(), 1u) << log.lines().back();
        EXPECT_TRUE(log.Contains(c.logged)) << log.lines()[0];
    }
}

TEST_F(LTest, AnEmptyTableIsNotReadAgainOnEveryLookup) {
    Store::Get().SetString(G::LANG, "en");
    Resources::AddText("data/languages/en", "{}");
    EXPECT_EQ(L::_("START"), "START");
    // Registered without a reset. A lookup that took an empty table for one not yet loaded would
    // read this text and return "Start".
    Resources::AddText("data/languages/en", R"({"START": "Start"})");
    EXPECT_EQ(L::_("START"), "START") << "the table was read; it stays until the language changes";
    L::Reset();
    EXPECT_EQ(L::_("START"), "Start");
}

TEST_F(LTest, MalformedFileLeavesTheTableAsItWas) {
    Store::Get().SetString(G::LANG, "en");
    Resources::AddText("data/languages/en", R"({"START": "Start"})");
    EXPECT_EQ(L::_("START"), "Start");
    Resources::AddText("data/languages/broken", "{\"START\": \"Go\",\n \"SKIP\" 1}");
    LogCapture log;
    // SetLocale reads the named file at once. The fault comes after a good "START" entry, so "Go"
    // would show up below if entries were taken over before the whole file had parsed.
    L::SetLocale("data/languages/broken");
    EXPECT_TRUE(log.Contains("data/languages/broken:2:")) << "names the place of the fault";
    EXPECT_EQ(L::_("START"), "Start");
}

TEST_F(LTest, ResetLoadsTheNewLanguageOnTheNextLookup) {
    Resources::AddText("data/languages/en", R"({"OK": "OK"})");
    Resources::AddText("data/languages/cn", R"({"OK": "确定"})");
    Store::Get().SetString(G::LANG, "en");
    // This lookup loads the English table, so that there is an old one to keep when the stored
    // language changes.
    EXPECT_EQ(L::_("OK"), "OK");
    Store::Get().SetString(G::LANG, "cn");
    EXPECT_EQ(L::_("OK"), "OK") << "kept until reset";
    L::Reset();
    EXPECT_EQ(L::_("OK"), "确定");
}

TEST_F(LTest, SystemLanguageDecidesTheFirstStartLanguage) {
    struct Case {
        const char* system;
        const char* code;
    };
    // Only the start of the name counts, whatever its case: "English" and "eng" give "en", but
    // "French", with "en" in its middle, gives "cn", as does an empty name.
    const Case cases[] = {{"en", "en"}, {"en_US", "en"}, {"en-GB", "en"},  {"English", "en"},
                          {"zh", "cn"}, {"zh_CN", "cn"}, {"fr", "cn"},     {"French", "cn"},
                          {"", "cn"},   {"eng", "en"},   {"Deutsch", "cn"}};
    for (const auto& c : cases) EXPECT_EQ(L::DefaultLanguageFor(c.system), c.code) << c.system;
}

TEST_F(LTest, FrenchDeviceStartsInChineseAndAStoredChoiceStays) {
    LogCapture log;
    L::StoreDefaultLanguage("fr");
    EXPECT_EQ(Store::Get().GetString(G::LANG, ""), "cn");
    EXPECT_TRUE(log.Contains("langCodecn"));
    Store::Get().SetString(G::LANG, "en");
    // "fr" would give "cn" again; the stored "en" wins.
    L::StoreDefaultLanguage("fr");
    EXPECT_EQ(Store::Get().GetString(G::LANG, ""), "en");
}

TEST_F(LTest, StartUpReadsTheDeviceLanguage) {
    LogCapture log;
    SystemLanguage::SetOverride("fr");
    L::StoreDefaultLanguage();
    EXPECT_EQ(Store::Get().GetString(G::LANG, ""), "cn");
    // A stored language takes precedence over the device's, so the store has to be emptied before
    // the second start.
    Store::Get().DeleteAll();
    SystemLanguage::SetOverride("en");
    L::StoreDefaultLanguage();
    EXPECT_EQ(Store::Get().GetString(G::LANG, ""), "en");
    // The fixture does not undo the override, so it is cleared here before other tests run.
    SystemLanguage::ClearOverride();
}

}  // namespace
}  // namespace df
