#pragma once
// The real "IndexScene" on a popsicle level, driven by a finger through the engine's input: the mould
// choice, the taste choice and the pours. The rows' random offers are replaced by chosen ones, so a
// test knows which button holds which mould or taste; the buttons are tapped on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceScriptTargets.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/ChoiceRowView.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/TapPanel.h"
#include "game/ui/TasteRow.h"
#include "game/world/GameScene.h"
#include "tests/GameContentTest.h"

namespace df::testing {

class PopsicleLevelTest : public GameContentTest {
  protected:
    static constexpr Vec2 kFinger{375.0f, 700.0f};

    void SetUp() override {
        Screen::SetSize(750, 1334);
        Analytics::Install(std::make_unique<Analytics>());
        SDKManager::ResetForTests();
        Random::Seed(1);
        GameContentTest::SetUp();
    }

    // The level scene on global level `level`, waiting for the first touch.
    void LoadLevel(int level) {
        Store::Get().SetInt(G::GAME_LEVEL, level);
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->levelReady);
        scene = GameScene::instance;
        ASSERT_NE(scene, nullptr);
        for (int i = 0; i < 600 && gm->gp == GamePhase::Prepare; ++i) engine->Tick();
        ASSERT_EQ(gm->gp, GamePhase::StartOpenMould);
    }

    // A tap starts the level; the mould buttons follow 0.4 s later.
    void StartLevel() {
        Tap();
        ASSERT_EQ(gm->gp, GamePhase::ChooseModel);
        Run(0.5f);
    }

    // The mould row offers mould ids[i] on button i (in place of the panel's random offer).
    void OfferMoulds(std::initializer_list<int> ids) {
        RowOffer offer;
        offer.filled = true;
        offer.keyPrefix = G::GAME_MODEL_ID;
        for (int id : ids) {
            const ModelBase* model = G::dc.gd->foodModelsDict.Get({TargetFood::Popsicle, id});
            ASSERT_NE(model, nullptr) << id;
            offer.buttons.push_back(
                {id, model->modelName, ChoiceRows::ModelFolder(TargetFood::Popsicle) + model->modelName});
        }
        ASSERT_NE(gm->tapPanel, nullptr);
        ChoiceRowView::Show(gm->tapPanel->ModelButtons->transform(), offer);
    }
    // The taste row offers the popsicle taste ids[i] on button i, in its colour.
    void OfferTastes(std::initializer_list<int> ids) {
        TasteOffer offer;
        offer.filled = true;
        offer.keyPrefix = G::GAME_TASTE_WATER;
        offer.storesName = true;
        for (int id : ids) {
            TasteBase* taste = G::dc.gd->tastesDict.Get({WaterType::PopsicleWater, id});
            ASSERT_NE(taste, nullptr) << id;
            offer.buttons.push_back({id, taste->tasteName, "SpritePrefab/Taste/" + taste->tasteName});
            offer.colors.push_back(taste->GetColor());
        }
        ASSERT_NE(gm->tapPanel, nullptr);
        ChoiceRowView::Show(gm->tapPanel->EmitterButtons->transform(), offer);
        for (std::size_t i = 0; i < offer.colors.size(); ++i) gm->emitterColors[i] = offer.colors[i];
    }

    // Taps button `button` of the row named `row` through the engine's input once the row is ready.
    void TapButton(const std::string& row, int button) {
        InterfaceScriptTargets targets;
        std::string why;
        std::optional<Vec2> at;
        for (int i = 0; i < 120 && !(at = targets.Clickable(row, button, &why)); ++i) engine->Tick();
        ASSERT_TRUE(at) << row << " " << button << ": " << why;
        engine->input().Push({PointerEventKind::TouchDown, *at, 0});
        engine->Tick();
        engine->input().Push({PointerEventKind::TouchUp, *at, 0});
        engine->Tick();
    }
    // Taps mould button i and waits until the taste buttons are up.
    void PickMould(int button) {
        TapButton("ModelButtons", button);
        Run(1.2f);
    }
    // Taps taste button i and waits until the pourer is over its region.
    void PickTaste(int button) {
        TapButton("EmitterButtons", button);
        Run(0.4f);
    }

    void Tap() {
        Press();
        Release();
    }
    void Press() { Push(PointerEventKind::TouchDown); }
    void Release() { Push(PointerEventKind::TouchUp); }
    void Push(PointerEventKind kind) {
        engine->input().Push({kind, kFinger, 0});
        engine->Tick();
    }
    // Holds for about `seconds` of pouring (the hold ticks count from the press).
    void Hold(float seconds) {
        Press();
        engine->RunSeconds(seconds);
    }
    void Run(float seconds) { engine->RunSeconds(seconds); }

    bool Sent(const std::string& name, const std::string& value) const {
        const auto& events = Analytics::Get().events();
        return std::find(events.begin(), events.end(), AnalyticsEvent{name, value}) != events.end();
    }
    int Int(const std::string& key) const { return Store::Get().GetInt(key, 0); }

    GameManager* gm = nullptr;
    GameScene* scene = nullptr;
};

}  // namespace df::testing
