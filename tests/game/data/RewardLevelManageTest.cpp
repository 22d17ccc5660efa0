/*
 * Checks which reward record is offered for the stored level, given the id of the reward granted
 * last. The component decides as it is added, so the game data and the store have to be filled
 * first, and the result is read without a tick.
 */
#include <gtest/gtest.h>

#include "TestData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"

namespace df {
namespace {

class RewardLevelManageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::InstallFreshStore();
        G::dc.gd = std::make_unique<GameData>();
        from_json(Json::parse(R"({"rewardLevel": [
            {"id": 1, "rLevel": 4, "npcName": 1},
            {"id": 2, "rLevel": 9, "npcName": 2},
            {"id": 3, "rLevel": 9, "npcName": 1}]})"),
                  *G::dc.gd);
        G::dc.gd->Init();
    }
    // The game data hangs on a global, so it is released here rather than left for the next test.
    void TearDown() override { G::dc.gd.reset(); }
    Engine engine;
};

TEST_F(RewardLevelManageTest, FirstRecordAtTheLevelNotYetGranted) {
    struct Case {
        int level;     // "GameLevel", -1 = unset
        int granted;   // "RewardLevelId", -1 = unset
        int expected;  // record id, 0 = none
    };
    // Level 9 has records 2 and 3. With 2 granted, it is skipped and 3 is offered; with 3 granted,
    // 2 is the first that differs and comes up again, because only the last id is stored.
    const Case cases[] = {
        {-1, -1, 0},             // a fresh install plays level 1
        {4, -1, 1},  {4, 1, 0},  // a retry after the reward does not offer it again
        {9, -1, 2},  {9, 2, 3},  // a second record at the same level is offered next
        {9, 3, 2},   {5, -1, 0},
    };
    for (const auto& c : cases) {
        Store::Get().DeleteAll();
        if (c.level >= 0) Store::Get().SetInt(G::GAME_LEVEL, c.level);
        if (c.granted >= 0) Store::Get().SetInt(G::GAME_REWARDLEVEL_ID, c.granted);
        GameObject* go = GameObject::Create("RewardLevelManage");
        auto* manage = go->AddComponent<RewardLevelManage>();
        EXPECT_EQ(RewardLevelManage::_instance, manage);
        EXPECT_EQ(manage->isRewardLevel, c.expected != 0) << c.level << "/" << c.granted;
        EXPECT_EQ(manage->rewardLevel ? manage->rewardLevel->id : 0, c.expected)
            << c.level << "/" << c.granted;
        // The object goes away in the tick that follows, and _instance must be null by then so the
        // next case starts without the old one.
        Destroy(go);
        engine.Tick();
        EXPECT_EQ(RewardLevelManage::_instance, nullptr);
    }
}

}  // namespace
}  // namespace df
