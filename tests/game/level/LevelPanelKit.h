#pragma once
// The real "IndexScene" with the game's content, an in-memory store and a fixed seed; taps go through
// the input path the player's fingers use.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/level/GameManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "tests/GameContentTest.h"

namespace df::testing {

class LevelPanelTest : public GameContentTest {
  protected:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        AdNetwork::Install(std::make_unique<AdNetwork>());
        Analytics::Install(std::make_unique<Analytics>());
        SDKManager::ResetForTests();
        Random::Seed(1);
        L::Reset();
        GameContentTest::SetUp();
    }
    void TearDown() override {
        GameContentTest::TearDown();
        SDKManager::ResetForTests();
        L::Reset();
    }

    KeyValueStore& store() { return Store::Get(); }
    GameManager& gm() { return *GameManager::instance; }
    TapPanel& panel() { return *GameManager::instance->tapPanel; }

    void Load() {
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
    }
    void Run(float seconds) { engine->RunSeconds(seconds); }

    // A finger press and release at a screen point, one tick apart.
    void Tap(Vec2 p) {
        engine->input().Push({PointerEventKind::TouchDown, p, 0});
        engine->Tick();
        engine->input().Push({PointerEventKind::TouchUp, p, 0});
        engine->Tick();
    }
    // Taps an interface object by name the way a script does; fails the test when it cannot.
    void Click(const std::string& name) {
        InterfaceScriptTargets targets;
        std::string why;
        const auto at = targets.Clickable(name, -1, &why);
        ASSERT_TRUE(at) << name << ": " << why;
        Tap(*at);
    }
    bool Shown(const std::string& name) { return InterfaceLookup::Find(name) != nullptr; }
};

}  // namespace df::testing
