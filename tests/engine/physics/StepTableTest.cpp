#include "engine/physics/StepTable.h"

#include <gtest/gtest.h>

namespace df {
namespace {

// Keys spread like contact keys (collider indices high, a feature low), enough to grow the index twice.
std::uint64_t KeyOf(int i) {
    return (static_cast<std::uint64_t>(i % 37) << 44) | (static_cast<std::uint64_t>(i / 37) << 24) | (i * 7u);
}

TEST(StepTableTest, FindsEveryKeyPutThisStepAndNothingElse) {
    StepTable<int> table;
    table.Clear();
    for (int i = 0; i < 1000; ++i) table.Put(KeyOf(i), i);
    ASSERT_EQ(table.size(), 1000u);
    // In the order put (each found right after the last), then skipping about.
    for (int i = 0; i < 1000; ++i) {
        const int* v = table.Find(KeyOf(i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, i);
    }
    for (int i = 999; i >= 0; i -= 3) {
        const int* v = table.Find(KeyOf(i));
        ASSERT_NE(v, nullptr) << i;
        EXPECT_EQ(*v, i);
    }
    EXPECT_EQ(table.Find(KeyOf(1000)), nullptr);
    EXPECT_EQ(table.Find(std::uint64_t{1} << 63), nullptr);
    // Emptied twice: once full (the whole index), once nearly empty (only the slots used).
    table.Clear();
    EXPECT_EQ(table.Find(KeyOf(0)), nullptr);
    table.Put(KeyOf(3), 7);
    table.Clear();
    EXPECT_EQ(table.Find(KeyOf(3)), nullptr);
    for (int i = 0; i < 1000; i += 5) EXPECT_EQ(table.Find(KeyOf(i)), nullptr) << i;
}

TEST(StepTableTest, AKeyPutTwiceKeepsTheLaterValueAndClearForgetsAll) {
    StepTable<int> table;
    table.Clear(4);
    table.Put(KeyOf(5), 1);
    table.Put(KeyOf(6), 2);
    table.Put(KeyOf(5), 3);
    EXPECT_EQ(table.size(), 2u);
    ASSERT_NE(table.Find(KeyOf(5)), nullptr);
    EXPECT_EQ(*table.Find(KeyOf(5)), 3);
    EXPECT_EQ(*table.Find(KeyOf(6)), 2);
    table.Clear();
    EXPECT_EQ(table.Find(KeyOf(5)), nullptr);
    table.Put(KeyOf(6), 9);
    EXPECT_EQ(table.Find(KeyOf(5)), nullptr);
    EXPECT_EQ(*table.Find(KeyOf(6)), 9);
}

}  // namespace
}  // namespace df
