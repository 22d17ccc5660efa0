#pragma once
// A fresh engine with the frame services, an in-memory store, a fresh local ad network and analytics
// sink, and game data whose ad settings each test sets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/FrameServices.h"
#include "engine/platform/RecordingUrlOpener.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/services/Clock.h"
#include "game/services/SDKManager.h"

namespace df::testing {

class SdkServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(750, 1334);
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        Store::Install(std::make_unique<MemoryStore>());
        AdNetwork::Install(std::make_unique<AdNetwork>());
        Analytics::Install(std::make_unique<Analytics>());
        UrlOpener::Install(std::make_unique<RecordingUrlOpener>());
        SDKManager::ResetForTests();
        Clock::Reset();
        engine = std::make_unique<Engine>();
        AttachFrameServices(*engine);
        G::dc.gd = std::make_unique<GameData>();
        ads().masterSwitch = G::MASTER_SWITCH_ON;
    }
    void TearDown() override {
        engine.reset();
        GameManager::instance = nullptr;
        G::dc.gd.reset();
        SDKManager::ResetForTests();
        Clock::Reset();
        Resources::SetAssetRoot("assets");
    }

    AdsConfig& ads() { return G::dc.gd->adsConfig; }
    AdNetwork& network() { return AdNetwork::Get(); }
    KeyValueStore& store() { return Store::Get(); }
    const std::vector<AnalyticsEvent>& events() { return Analytics::Get().events(); }

    // Starts the services and lets the first ads load.
    void StartAds() {
        SDKManager::InitAds();
        engine->Tick();
    }
    // The controller reloads the shipped data when it is made; the test's ad settings are put back.
    GameManager* MakeGameManager() {
        const AdsConfig settings = ads();
        GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Only its ad members are under test: no level start, no per-frame work of its own.
        gm->SetEnabled(false);
        ads() = settings;
        return gm;
    }
    // Unscaled seconds, as the ticks of the frame loop.
    void Run(float seconds) { engine->RunSeconds(seconds); }

    std::unique_ptr<Engine> engine;
};

}  // namespace df::testing
