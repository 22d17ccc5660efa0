/*
 * Checks how game data gets in: JSON text into records and string tables, texts looked up by
 * resource path, and random numbers drawn from a seed. The JSON calls give an empty result on
 * failure. Random and Resources keep static state that outlives a test, so the random test seeds
 * before it draws and the resource test clears up before and after.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace df {
namespace {

struct BaseRecord {
    int id = 0;
};
struct RewardRecord : BaseRecord {
    std::string name = "none";
    int multiple = 3;
    std::vector<int> tastes;
    bool vip = false;
    float weight = 0.5f;
};
// The list names the inherited id along with the record's own fields; each name doubles as the
// JSON key, letter case and all.
DF_JSON_RECORD(RewardRecord, id, name, multiple, tastes, vip, weight)

TEST(JsonTest, RecordsFillByExactNameAndKeepDefaults) {
    JsonError error;
    auto j = ParseJson(R"({"id": 4, "Name": "ignored", "tastes": [1, 2], "extra": {"x": 1}, "weight": 2})",
                       "t", &error);
    ASSERT_TRUE(j);
    RewardRecord r = j->get<RewardRecord>();
    EXPECT_EQ(r.id, 4) << "base-class fields are filled too";
    EXPECT_EQ(r.name, "none") << "names are case-sensitive";
    EXPECT_EQ(r.multiple, 3) << "absent keys keep the default";
    EXPECT_EQ(r.tastes, (std::vector<int>{1, 2}));
    EXPECT_FLOAT_EQ(r.weight, 2.0f);
}

TEST(JsonTest, MalformedTextIsReportedWithItsPosition) {
    struct Case {
        const char* text;
        int line;
        int column;
    };
    // Lines and columns count from 1. In the first case the stray brace is the seventh character
    // of the second line; in the last the column is where the number begins.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": }", 2, 7},
        {"{\"a\": [1, 2}", 1, 12},
        {"", 1, 1},
        // A number no double holds: the parser throws another kind of error for it.
        {"{\"a\": 1,\n \"b\": -1e400}", 2, 7},
    };
    for (const Case& c : cases) {
        JsonError error;
        EXPECT_FALSE(ParseJson(c.text, "data/game_data", &error));
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.column, c.column) << c.text;
        // rfind with position 0 asks whether the message starts with the prefix, such as
        // data/game_data:2:
        EXPECT_EQ(error.message.rfind("data/game_data:" + std::to_string(c.line) + ":", 0), 0u)
            << error.message;
    }
}

TEST(JsonTest, ObjectOfStrings) {
    JsonError error;
    auto table = ParseStringObject(R"({"TAP TO PLAY": "点击开始", "LINE": "a\nb", "N": 3})", "cn", &error);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->at("TAP TO PLAY"), "点击开始");
    EXPECT_EQ(table->at("LINE"), "a\nb");
    EXPECT_EQ(table->count("N"), 0u);
    EXPECT_FALSE(ParseStringObject("[1]", "cn", &error));
}

TEST(RandomTest, RangesAndSeeding) {
    Random::Seed(7);
    bool sawMin = false, sawMaxMinusOne = false;
    // The range holds only 8, 9, 10 and 11, so in 2000 draws both ends are all but sure to turn
    // up; the fixed seed makes each run repeat.
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(8, 12);
        ASSERT_GE(v, 8);
        ASSERT_LT(v, 12) << "the int maximum is excluded";
        sawMin |= v == 8;
        sawMaxMinusOne |= v == 11;
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(Random::Range(5, 5), 5) << "an empty range gives its minimum";
    Random::Seed(42);
    const float a = Random::Value();
    Random::Seed(42);
    EXPECT_EQ(Random::Value(), a);
}

TEST(ResourcesTest, TextsFromRegistryFilesAndMounts) {
    Resources::Clear();
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/tests/engine/core/fixtures");
    Resources::AddText("data/registered", "hello");
    EXPECT_EQ(*Resources::LoadText("data/registered"), "hello");
    EXPECT_EQ(*Resources::LoadText("data/sample"), "{\"from\": \"assets\"}\n");
    EXPECT_FALSE(Resources::LoadText("data/missing"));
    // Resolved, this path would lead back to the sample that was just read; it is refused for its
    // form alone.
    EXPECT_FALSE(Resources::LoadText("data/../data/sample")) << "paths never climb out of their folder";
    // The mount wins over the asset root for paths under data, so the same name now yields the
    // other file.
    Resources::Mount("data", std::string(DF_SOURCE_DIR) + "/tests/engine/core/fixtures/other");
    EXPECT_EQ(*Resources::LoadText("data/sample"), "{\"from\": \"mount\"}\n");
    EXPECT_TRUE(Resources::Exists("data/sample"));
    EXPECT_FALSE(Resources::Exists("data/missing"));
    Resources::ClearMounts();
    Resources::Clear();
    Resources::SetAssetRoot("assets");
}

}  // namespace
}  // namespace df
