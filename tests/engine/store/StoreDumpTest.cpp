/*
 * Compares the JSON text that DumpStoreJson makes from a MemoryStore with whole expected strings,
 * so a change in key order, spacing or number format fails here. Integers and floats must stay
 * distinct, and bytes that aren't UTF-8 must not stop the dump.
 */
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreDump.h"

namespace df {
namespace {

TEST(StoreDumpTest, SortedKeysAndTypedValuesOnOneLine) {
    MemoryStore store;
    store.SetString("IsUnlock", "1,0,\"1\"");
    store.SetInt("GameLevel", 12);
    store.SetFloat("GameSauceHeight", 1000.0f);
    store.SetFloat("UpgradeOnlineTime", 0.1f);
    store.SetString("Language", "cn");
    const std::string dump = DumpStoreJson(store);
    EXPECT_EQ(dump,
              R"({"GameLevel":12,"GameSauceHeight":1000.0,"IsUnlock":"1,0,\"1\"","Language":"cn",)"
              R"("UpgradeOnlineTime":0.1})");
    auto parsed = Json::parse(dump);
    EXPECT_TRUE(parsed["GameLevel"].is_number_integer());
    EXPECT_TRUE(parsed["GameSauceHeight"].is_number_float());
    EXPECT_EQ(parsed["UpgradeOnlineTime"].get<float>(), 0.1f) << "floats read back exactly";
    EXPECT_EQ(DumpStoreJson(MemoryStore{}), "{}");
}

TEST(StoreDumpTest, TextThatIsNotUtf8IsReplacedNotFatal) {
    MemoryStore store;
    store.SetString("s", std::string("a\xff") + "b");
    store.SetInt(std::string("k\xfe"), 1);
    // EF BF BD is U+FFFD in UTF-8, here one per bad byte. The literal is split before b, a hex
    // digit that would otherwise join the \xBD escape.
    EXPECT_EQ(DumpStoreJson(store), "{\"k\xEF\xBF\xBD\":1,\"s\":\"a\xEF\xBF\xBD" "b\"}");
}

}  // namespace
}  // namespace df
