/*
 * Checks how ChooseLevel turns the stored progress into a food and a level record, without a
 * scene. A start takes one of three ways: a retry replays the stored previous record, a reward
 * level plays the reward's record, and otherwise GameLevel picks a global level, which is drawn
 * once the number is past the last one. The ordinary way also keeps two strings in the store: the
 * recent global levels, and the previous record as food type and record id, such as "0_2". The
 * tests set the store, call ChooseLevel and read both the choice and the store.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/MemoryStore.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"
#include "game/level/LevelChoice.h"

namespace df {
namespace {

// Eight popsicle global levels (the fourth draws its record), three popsicle records, two taiyaki ones.
constexpr const char* kData = R"({
  "globalLevelDatas": [
    {"id": 1, "type": 0, "levelDatasId": 2}, {"id": 2, "type": 0, "levelDatasId": 1},
    {"id": 3, "type": 1, "levelDatasId": 2}, {"id": 4, "type": 0, "levelDatasId": 0},
    {"id": 5, "type": 0, "levelDatasId": 3}, {"id": 6, "type": 0, "levelDatasId": 3},
    {"id": 7, "type": 0, "levelDatasId": 3}, {"id": 8, "type": 0, "levelDatasId": 3}],
  "levelDatas": [{"id": 1, "modelId": 80}, {"id": 2, "modelId": 81}, {"id": 3, "modelId": 82}],
  "snapperBakeLevelDatas": [{"id": 1, "modelId": 90}, {"id": 2, "modelId": 91}],
  "userControl": {"unRepeatLevelCount": 2}
})";

class LevelChoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        Resources::AddText("data/game_data", kData);
        ASSERT_TRUE(dc.Load());
        // A fixed seed makes the drawn levels the same on every run.
        Random::Seed(3);
    }
    void TearDown() override { Resources::Clear(); }
    KeyValueStore& store() { return Store::Get(); }

    DataCenter dc;
    LevelChoice choice;
    DataError error;
};

TEST_F(LevelChoiceTest, FirstStartUsesGlobalLevelOneAndStartsTheRecentList) {
    ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error));
    EXPECT_EQ(choice.globalLevelData.id, 1);
    EXPECT_EQ(choice.levelData->id, 2);
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_GLOBAL_LEVEL), "1");
    // Food type 0 and record 2: the record's id is stored, not the global level's, which is 1
    // here.
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "0_2");
}

TEST_F(LevelChoiceTest, TheRecentListGrowsByOneAndLosesAtMostOne) {
    struct Case {
        int level;
        std::string before;
        std::string after;  // "?" stands for the drawn level
    };
    // The window is unRepeatLevelCount, 2. "1,2" plus 3 makes three entries, so the oldest goes.
    // "3,5,7" plus a draw makes four and still loses just one, so a list longer than the window
    // stays at three.
    const Case cases[] = {
        {2, "1", "1,2"},
        {3, "1,2", "2,3"},
        {2, "1,2", "1,2"},      // already in the list and within the window: unchanged
        {9, "3,5,7", "5,7,?"},  // past the last level: a draw outside the list
    };
    for (const Case& c : cases) {
        store().SetInt(G::GAME_LEVEL, c.level);
        store().SetString(G::GAME_PREVIOUS_GLOBAL_LEVEL, c.before);
        ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error)) << error.message;
        std::string after = c.after;
        // The drawn level cannot be known beforehand, so it is checked against the old list and
        // the range 1 to 8, then put in place of the "?" for the comparison below.
        if (auto q = after.find('?'); q != std::string::npos) {
            const int drawn = choice.globalLevelData.id;
            EXPECT_TRUE(drawn != 3 && drawn != 5 && drawn != 7 && drawn >= 1 && drawn <= 8) << drawn;
            after.replace(q, 1, std::to_string(drawn));
        } else {
            EXPECT_EQ(choice.globalLevelData.id, c.level);
        }
        EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_GLOBAL_LEVEL), after) << c.level << " " << c.before;
    }
}

TEST_F(LevelChoiceTest, ADrawAlwaysEndsEvenWhenTheListHoldsEveryLevel) {
    store().SetInt(G::GAME_LEVEL, 20);
    // No level is left outside the list, so drawing again until an unlisted one turns up would
    // never end; any existing level will do.
    store().SetString(G::GAME_PREVIOUS_GLOBAL_LEVEL, "1,2,3,4,5,6,7,8");
    ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error));
    EXPECT_GE(choice.globalLevelData.id, 1);
}

TEST_F(LevelChoiceTest, LevelRecordZeroDrawsAnyRecordOfTheFoodsTable) {
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        store().SetInt(G::GAME_LEVEL, 4);
        ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error));
        seen.insert(choice.levelData->id);
    }
    // Sixty rounds over three records: with an even draw, the chance of missing one is below one
    // in a billion.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST_F(LevelChoiceTest, ARetryReplaysThePreviousRecordWithAnEmptyGlobalLevel) {
    store().SetInt(G::GAME_LEVEL, 3);
    ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error));
    EXPECT_EQ(choice.curTargetFood, TargetFood::SnapperBake);
    EXPECT_EQ(choice.curWaterType, WaterType::SnapperTasteOut);
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "1_2");
    // Copied before the retry, which must leave the list as it is.
    const std::string recent = store().GetString(G::GAME_PREVIOUS_GLOBAL_LEVEL);

    store().SetInt(G::GAME_RESET, 1);
    ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error));
    EXPECT_EQ(choice.curTargetFood, TargetFood::SnapperBake);
    // Model 91 is record 2 of the taiyaki table; the popsicle record with the same id has 81, so
    // this also proves that the right table was read.
    EXPECT_EQ(choice.levelData->modelId, 91);
    EXPECT_EQ(choice.globalLevelData.id, 0) << "no special guest, no background on a retry";
    EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_GLOBAL_LEVEL), recent) << "the global choice is skipped";
}

TEST_F(LevelChoiceTest, ARewardLevelPlaysTheRewardRecordsFoodAndLevel) {
    RewardLevelManage reward;
    RewardLevel record;
    record.id = 4;
    record.type = 0;
    record.levelDatasId = 3;
    reward.isRewardLevel = true;
    reward.rewardLevel = &record;
    ASSERT_TRUE(ChooseLevel(dc, &reward, choice, &error));
    // This 4 is the reward record's own id. Global level 4 would draw its record at random, and
    // the empty store would otherwise start global level 1 with record 2.
    EXPECT_EQ(choice.globalLevelData.id, 4);
    EXPECT_EQ(choice.globalLevelData.npcId, 0);
    EXPECT_EQ(choice.levelData->id, 3);
}

// A retry whose record is gone (a damaged or older save) must not stop every level start: the broken
// retry is logged and forgotten, the level chosen anew, and the rest of the save kept.
TEST_F(LevelChoiceTest, ARetryOfARecordThatIsGoneChoosesTheLevelAnew) {
    // These cover a record that is not in the table, an unknown food type, missing or extra parts,
    // and a number too big for an int. 4294967298 is 2^32 + 2: cut to 32 bits it would become 2, a
    // record that exists, so the overflow has to be caught and not wrapped.
    const std::string cases[] = {"0_99", "7_1", "garbage", "", "1_", "_2", "0_2_3", "0_4294967298"};
    for (const std::string& previous : cases) {
        SCOPED_TRACE("GamePreviousLevel \"" + previous + "\"");
        // The case before has left a repaired save behind, so each one starts from an empty store.
        store().DeleteAll();
        store().SetInt(G::GAME_LEVEL, 3);
        store().SetInt(G::GAME_COIN, 1234);
        store().SetString(G::UNLOCK_IS, "1,0,");
        store().SetString(G::GAME_PREVIOUS_GLOBAL_LEVEL, "1,2");
        store().SetInt(G::GAME_RESET, 1);
        store().SetString(G::GAME_PREVIOUS_LEVEL, previous);
        LogCapture log;
        ASSERT_TRUE(ChooseLevel(dc, nullptr, choice, &error)) << error.message;
        EXPECT_TRUE(log.Contains("GamePreviousLevel")) << "the damage is logged";
        EXPECT_EQ(choice.globalLevelData.id, 3) << "chosen from GameLevel, as a start that is no retry";
        EXPECT_EQ(choice.curTargetFood, TargetFood::SnapperBake);
        ASSERT_NE(choice.levelData, nullptr);
        EXPECT_EQ(choice.levelData->id, 2);
        // The default of -1 shows that 0 was written, not that the key was removed.
        EXPECT_EQ(store().GetInt(G::GAME_RESET, -1), 0) << "the broken retry is forgotten";
        EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_LEVEL), "1_2") << "a retry of this level works again";
        EXPECT_EQ(store().GetInt(G::GAME_LEVEL), 3);
        EXPECT_EQ(store().GetInt(G::GAME_COIN), 1234);
        EXPECT_EQ(store().GetString(G::UNLOCK_IS), "1,0,");
        // The ordinary choice ran in full: 3 joined "1,2" and the oldest entry left.
        EXPECT_EQ(store().GetString(G::GAME_PREVIOUS_GLOBAL_LEVEL), "2,3");
    }
}

}  // namespace
}  // namespace df
