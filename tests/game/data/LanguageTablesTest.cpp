/*
 * Checks the shipped English and Chinese tables against each other, against a list of keys and
 * against the unlock names in the game data. The files are read straight from the source tree and
 * parsed anew in each test, so L and Resources take no part and the tests share no state. A key
 * missing here would reach the player as the bare key.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "TestData.h"
#include "engine/core/Json.h"

namespace df {
namespace {

// A file that does not parse is recorded as a failure and gives an empty map, so the caller
// carries on: its lookups in that map then fail key by key, while a loop over it checks nothing.
std::map<std::string, std::string> Table(const std::string& code) {
    JsonError error;
    auto table =
        ParseStringObject(test::ReadSourceFile("assets/data/languages/" + code + ".json"), code, &error);
    EXPECT_TRUE(table) << error.message;
    return table ? *table : std::map<std::string, std::string>{};
}

TEST(LanguageTablesTest, BothTablesHoldTheSameKeysAndNoEmptyText) {
    auto en = Table("en");
    auto cn = Table("cn");
    // Each loop finds only the keys the other table lacks, so both directions are needed to prove
    // the key sets equal.
    for (const auto& [key, text] : en) {
        EXPECT_TRUE(cn.count(key)) << key << " is missing from cn";
        EXPECT_FALSE(text.empty()) << key << " is empty in en";
    }
    for (const auto& [key, text] : cn) {
        EXPECT_TRUE(en.count(key)) << key << " is missing from en";
        EXPECT_FALSE(text.empty()) << key << " is empty in cn";
    }
}

TEST(LanguageTablesTest, EveryTextTheGameShowsHasAnEntry) {
    // Keys are matched exactly, case and spelling included: "LEVEL" and "Level" are two entries. A
    // key changed here has to change in both tables as well.
    const char* shown[] = {"FONT",
                           "LEVEL",
                           "Level",
                           "TAP TO PLAY",
                           "CHOOSE A MODEL",
                           "CHOOSE A TASTE",
                           "PICK YOUR FLAVOR",
                           "PICK YOUR CUP",
                           "PICK A DECORATION",
                           "ROTATE TO STIR",
                           "HOLD TO FREEZE",
                           "HOLD TO HEAT",
                           "HOLD TO SQUEEZE",
                           "HOLD TO SCATTER",
                           "HOLD TO DIP",
                           "REWARD",
                           "CHOOSE A ACCESSORY",
                           "CHOOSE ANY ACCESSORY",
                           "CONTINUE",
                           "APPEARANCE",
                           "FLAVOR",
                           "NEW ITEM",
                           "LEVEL COMPLETE",
                           "NEXT LEVEL",
                           "PLACE DECORATION",
                           "DONE",
                           "COMMENT",
                           "SURE",
                           "CANCEL",
                           "SELECT",
                           "SOUND",
                           "VIBRO",
                           "OK",
                           "NO,THANKS",
                           "UNLOCK",
                           "START",
                           "SKIP",
                           "COOKING",
                           "SKILL",
                           "DIP",
                           "ADEQUACY",
                           "CLAIM",
                           "LUCKTURNTABLE",
                           "SPIN",
                           "USING",
                           "POPSICLE",
                           "TAIYAKI",
                           "TAIYAKI CRUST",
                           "TAIYAKI STUFFING",
                           "CYCLONE",
                           "SHAPE",
                           "MOULD",
                           "LANGUAGE1",
                           "LANGUAGE2",
                           "GAME DATA DAMAGED"};
    // English alone is enough, because the test above holds both tables to the same keys.
    auto en = Table("en");
    for (const char* key : shown) EXPECT_TRUE(en.count(key)) << key;
}

TEST(LanguageTablesTest, EveryUnlockNameHasAnEntryInBothLanguages) {
    auto en = Table("en");
    auto cn = Table("cn");
    Json data = test::ShippedGameDataJson();
    for (const auto& goods : data["unlockGoods"]) {
        // A record without a name yields an empty string, which fails below unless a table has an
        // empty key.
        std::string name = goods.value("name", "");
        EXPECT_TRUE(en.count(name)) << name;
        EXPECT_TRUE(cn.count(name)) << name;
    }
}

TEST(LanguageTablesTest, ChineseTableIsChinese) {
    // Every entry but the font, the language names and "OK"-like codes carries Chinese characters.
    const std::set<std::string> latin = {"FONT", "LANGUAGE1"};
    for (const auto& [key, text] : Table("cn")) {
        if (latin.count(key)) continue;
        bool cjk = false;
        // The byte must be unsigned, since a signed char holds 0xE4 as a negative number and would
        // never match. One hit is enough: "继" begins with 0xE7, so a text that mixes Latin and
        // Chinese passes, while one whose only non-Latin sign is the full stop "。", which begins
        // with 0xE3, does not.
        for (unsigned char c : text) cjk |= c >= 0xE4 && c <= 0xE9;  // lead bytes of the CJK block
        EXPECT_TRUE(cjk) << key << " -> " << text;
    }
}

}  // namespace
}  // namespace df
