#include <limits>

#include <gtest/gtest.h>

#include "engine/store/MemoryStore.h"
#include "engine/store/StoreDump.h"

namespace df {
namespace {

TEST(StoreDumpTest, OneSortedLineWithEachTypeAsItself) {
    MemoryStore store;
    store.SetInt("GameLevel", 12);
    store.SetFloat("UpgradeOnlineTime", 0.1f);
    store.SetFloat("Whole", 5.0f);
    store.SetFloat("Tiny", 1e-7f);
    store.SetString("Language", "cn");
    store.SetString("Text", "芒果 \"quoted\"\n");
    store.SetInt("Audio", 0);
    EXPECT_EQ(DumpStoreJson(store),
              "{\"Audio\":0,\"GameLevel\":12,\"Language\":\"cn\",\"Text\":\"芒果 \\\"quoted\\\"\\n\","
              "\"Tiny\":1e-07,\"UpgradeOnlineTime\":0.1,\"Whole\":5.0}");
}

TEST(StoreDumpTest, NonFiniteFloatsAndBadUtf8StillGiveValidJson) {
    MemoryStore store;
    store.SetFloat("f", std::numeric_limits<float>::infinity());
    store.SetString("s", std::string("a\xff") + "b");
    EXPECT_EQ(DumpStoreJson(store),
              "{\"f\":null,\"s\":\"a\xEF\xBF\xBD"
              "b\"}");
    EXPECT_EQ(DumpStoreJson(MemoryStore()), "{}");
}

}  // namespace
}  // namespace df
