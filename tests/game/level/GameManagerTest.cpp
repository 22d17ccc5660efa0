/*
 * Creates the level controller in a small scene and checks how it loads the game data, picks the
 * level and its mould timing, and reacts to a reward level, a second controller and unreadable
 * data. Loading the scene creates the objects, and creation reads the data text, so a test must
 * change the store or the text before LoadSceneNow. GameDataInit then picks the level record, and
 * InitOpenMouldTiming takes its timing from that record.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"
#include "game/level/GameManager.h"

namespace df {
namespace {

// The ids are crossed: global level 1 plays record 2 and level 2 plays record 1. A lookup that
// used the global id as the record id would give the wrong record and timer (5 instead of 6).
constexpr const char* kData = R"({
  "globalLevelDatas": [{"id": 1, "type": 0, "levelDatasId": 2}, {"id": 2, "type": 0, "levelDatasId": 1}],
  "levelDatas": [{"id": 1, "modelId": 80, "openMouldMaxTimer": 5, "openMouldLimit": [0.3, 0.5, 0.7]},
                 {"id": 2, "modelId": 81, "openMouldMaxTimer": 6, "openMouldLimit": [0.35, 0.55, 0.75]}],
  "rewardLevel": [{"id": 1, "rLevel": 2, "type": 0, "levelDatasId": 1}],
  "userControl": {"unRepeatLevelCount": 1}
})";

// The level scene's order of creation: the controller (which loads the data) before the reward decision.
class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        Resources::AddText("data/game_data", kData);
        // The lambda runs at the scene load, not here, so `gm` stays null until a test calls
        // LoadSceneNow.
        engine.RegisterScene("IndexScene", [this] {
            gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
            GameObject::Create("RewardLevelManage")->AddComponent<RewardLevelManage>();
        });
    }
    void TearDown() override { Resources::Clear(); }
    Engine engine;
    GameManager* gm = nullptr;
};

TEST_F(GameManagerTest, CreationLoadsTheDataAndTheLevelSetUpTakesTheLevelsTimer) {
    engine.LoadSceneNow("IndexScene");
    ASSERT_TRUE(gm->dataReady);
    EXPECT_EQ(GameManager::instance, gm);
    ASSERT_TRUE(gm->GameDataInit());
    EXPECT_EQ(gm->globalLevelData.id, 1);
    EXPECT_EQ(gm->levelData.id, 2);
    ASSERT_TRUE(gm->InitOpenMouldTiming());
    EXPECT_FLOAT_EQ(gm->openMouldMaxTimer, 6);
    // The perfect mark is the middle entry of record 2's openMouldLimit, [0.35, 0.55, 0.75].
    EXPECT_FLOAT_EQ(gm->openMouldPerfectValue, 0.55f);
}

TEST_F(GameManagerTest, TheRewardDecisionSeesTheFreshDataAndTheLevelFollowsIt) {
    // The level must be stored before the load, since the reward decision is made at creation; 2
    // matches the record's rLevel.
    Store::Get().SetInt(G::GAME_LEVEL, 2);
    engine.LoadSceneNow("IndexScene");
    ASSERT_NE(RewardLevelManage::_instance, nullptr);
    EXPECT_TRUE(RewardLevelManage::_instance->isRewardLevel);
    ASSERT_TRUE(gm->GameDataInit());
    EXPECT_EQ(gm->levelData.id, 1) << "the reward record's level";
}

TEST_F(GameManagerTest, ASecondControllerRemovesItself) {
    engine.LoadSceneNow("IndexScene");
    // This scene has no set for a level to start in; only the controllers' creation is under test.
    gm->SetEnabled(false);
    GameObject* second = GameObject::Create("GameManager");
    second->AddComponent<GameManager>();
    // The handle turns false once the object is destroyed, where the raw pointer would dangle.
    Handle<GameObject> h(second);
    engine.Tick();
    EXPECT_FALSE(h);
    EXPECT_EQ(GameManager::instance, gm);
}

TEST_F(GameManagerTest, ABrokenDataFileStopsTheLevelWithItsPosition) {
    Resources::AddText("data/game_data", "{\"globalLevelDatas\": [\n  {\"id\": 1,,}\n]}");
    LogCapture log;
    engine.LoadSceneNow("IndexScene");
    EXPECT_FALSE(gm->dataReady);
    EXPECT_FALSE(gm->GameDataInit());
    EXPECT_EQ(gm->dataError.line, 2);
    EXPECT_FALSE(gm->dataError.PlayerMessage().empty());
}

}  // namespace
}  // namespace df
