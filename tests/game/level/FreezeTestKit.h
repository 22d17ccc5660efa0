#pragma once
// A real headless run (start scene, then "IndexScene") whose built-in player makes the level up to the
// freeze: mould, tastes, pours, toppings. From there the test's own finger holds, releases and dips
// through the engine's input.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/InterfaceLookup.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/level/PopsicleSetting.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df::testing {

class FreezeLevelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        G::dc.gd.reset();  // the food textures follow the shipped data, not an earlier test's
    }
    void TearDown() override {
        session.reset();
        Resources::Clear();
        Resources::SetAssetRoot("assets");
    }

    // Level 1 of the shipped data has neither toppings nor sauce; level 5 dips in chocolate.
    void PlayToFreezing(int level = 1) {
        session = std::make_unique<GameSession>();
        Store::Get().SetInt(G::GAME_LEVEL, level);
        auto haptics = std::make_unique<RecordingHaptics>();
        pulses = haptics.get();
        HapticsBackend::Install(std::move(haptics));
        session->Start();
        AutoPlayer player(*session, {});
        for (int i = 0; i < 60 * 120 && !InPhase(GamePhase::Freezing); ++i) {
            ASSERT_NE(player.BeforeTick(), AutoPlayer::Status::Failed) << player.failure();
            session->Tick();
        }
        ASSERT_TRUE(InPhase(GamePhase::Freezing));
        gm = GameManager::instance;
        scene = GameScene::instance;
        ASSERT_NE(scene, nullptr);
        const auto free = InterfaceLookup::PointOverNothing();
        ASSERT_TRUE(free);
        finger = *free;
    }

    static bool InPhase(GamePhase phase) { return GameSession::Level() && GameSession::Level()->gp == phase; }

    void Press() { Push(PointerEventKind::TouchDown); }
    void Release() { Push(PointerEventKind::TouchUp); }
    void Push(PointerEventKind kind) {
        session->engine().input().Push({kind, finger, 0});
        session->Tick();
    }
    void Tick(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) session->Tick();
    }
    void Run(float seconds) { Tick(static_cast<int>(seconds * 60 + 0.5f)); }
    template <class Done>
    bool TickUntil(Done done, int limit = 1200) {
        for (int i = 0; i < limit && !done(); ++i) session->Tick();
        return done();
    }
    // Holds the finger until the freezing clock shows fraction r of its limit.
    void HoldUntil(float r) {
        Press();
        TickUntil(
            [&] { return gm->gp != GamePhase::Freezing || gm->openMouldTimer >= r * gm->openMouldMaxTimer; });
    }

    bool Sent(const std::string& name, const std::string& value) const {
        const auto& events = Analytics::Get().events();
        return std::find(events.begin(), events.end(), AnalyticsEvent{name, value}) != events.end();
    }
    static std::string LevelValue() {
        return "Level_" + std::to_string(Store::Get().GetInt(G::GAME_LEVEL, 1));
    }

    // The title put up last (the pours put up their own before), if any.
    CelebrationController* LastCelebration() const {
        CelebrationController* last = nullptr;
        for (GameObject* root : session->engine().roots()) {
            for (auto* c : root->GetComponentsInChildren<CelebrationController>(true)) last = c;
        }
        return last;
    }

    std::unique_ptr<GameSession> session;
    GameManager* gm = nullptr;
    GameScene* scene = nullptr;
    RecordingHaptics* pulses = nullptr;
    Vec2 finger{0};
};

}  // namespace df::testing
