#pragma once
// Fixtures of the tests that build the game's scenes and templates: a fresh engine with the game's
// content registered over the shipped assets and an in-memory store, the registered resources cleared
// after each test; GameDataTest has the shipped game data loaded too, and loads it afresh afterwards
// for the next test.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"

namespace df::testing {

class GameContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        Store::Install(std::make_unique<MemoryStore>());
        engine = std::make_unique<Engine>();
        RegisterGameContent(*engine);
    }
    void TearDown() override {
        engine.reset();
        Resources::Clear();
        Resources::SetAssetRoot("assets");
    }

    std::unique_ptr<Engine> engine;
};

class GameDataTest : public GameContentTest {
  protected:
    void SetUp() override {
        GameContentTest::SetUp();
        ASSERT_TRUE(G::dc.Load());
    }
    void TearDown() override {
        GameContentTest::TearDown();
        G::dc.Load();
    }
};

}  // namespace df::testing
