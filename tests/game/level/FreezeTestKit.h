#pragma once
// The real "IndexScene" on a popsicle level, driven by a finger through the engine's input, with the
// few set pieces of the mould and pour step stood in where that step has not built them.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/HapticsBackend.h"
#include "engine/platform/RecordingHaptics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/level/PopsicleSetting.h"
#include "game/services/SDKManager.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df::testing {

// A closed box from min to max.
inline std::shared_ptr<Mesh> Box(Vec3 mn, Vec3 mx) {
    auto mesh = std::make_shared<Mesh>();
    for (int i = 0; i < 8; ++i) {
        mesh->vertices.push_back(Vec3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z));
    }
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

class FreezeLevelTest : public ::testing::Test {
  protected:
    static constexpr Vec2 kFinger{375.0f, 500.0f};
    static constexpr Vec3 kPopsiclePlace{0, 8.1f, 0.8f};

    void SetUp() override {
        Screen::SetSize(750, 1334);
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        Store::Install(std::make_unique<MemoryStore>());
        Analytics::Install(std::make_unique<Analytics>());
        auto haptics = std::make_unique<RecordingHaptics>();
        pulses = haptics.get();
        HapticsBackend::Install(std::move(haptics));
        SDKManager::ResetForTests();
        Random::Seed(1);
        engine = std::make_unique<Engine>();
        G::dc.gd.reset();  // the food textures follow the shipped data, not an earlier test's
        RegisterGameContent(*engine);
        StandInTemplates();
    }
    void TearDown() override {
        engine.reset();
        Resources::Clear();
        Resources::SetAssetRoot("assets");
    }

    // The level scene on popsicle level 1 (or levelDataId's record as the mould's level), started.
    void LoadLevel(int levelDataId = 1) {
        Store::Get().SetString(G::GAME_MODEL_NAME, "Model1");
        Store::Get().SetInt(G::GAME_CUR_LEVEL_DATA, levelDataId);
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
        gm = GameManager::instance;
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(gm->levelReady);
        scene = GameScene::instance;
        ASSERT_NE(scene, nullptr);
        StandInSet();
        // The guest walks in; the level begins.
        for (int i = 0; i < 600 && gm->gp == GamePhase::Prepare; ++i) engine->Tick();
        ASSERT_EQ(gm->gp, GamePhase::StartOpenMould);
        // Fixed marks, so the zones of each test are known.
        gm->openMouldMaxTimer = 4.0f;
        gm->openMouldFrontGoodValue = 0.5f;
        gm->openMouldPerfectValue = 0.65f;
        gm->openMouldBackGoodValue = 0.8f;
        gm->pickedColors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
    }

    // The pours are done: the next button closes the mould; the stick is in 1.7 s later.
    void CloseAndWaitForStick() {
        gm->CloseMould();
        Run(1.8f);
        ASSERT_EQ(gm->gp, GamePhase::Freezing);
    }

    void Press() { Push(PointerEventKind::TouchDown); }
    void Release() { Push(PointerEventKind::TouchUp); }
    void Push(PointerEventKind kind) {
        engine->input().Push({kind, kFinger, 0});
        engine->Tick();
    }
    void Run(float seconds) { engine->RunSeconds(seconds); }
    // Holds the finger until the freezing clock shows fraction r of its limit.
    void HoldUntil(float r) {
        Press();
        for (int i = 0; i < 1000 && gm->openMouldTimer < r * gm->openMouldMaxTimer; ++i) engine->Tick();
    }

    bool Sent(const std::string& name, const std::string& value) const {
        const auto& events = Analytics::Get().events();
        return std::find(events.begin(), events.end(), AnalyticsEvent{name, value}) != events.end();
    }

    // The title the release put up, if any.
    CelebrationController* Celebration() const {
        for (GameObject* root : engine->roots()) {
            if (auto* c = root->GetComponentInChildren<CelebrationController>(true)) return c;
        }
        return nullptr;
    }

    std::unique_ptr<Engine> engine;
    GameManager* gm = nullptr;
    GameScene* scene = nullptr;
    RecordingHaptics* pulses = nullptr;

  private:
    // Templates of other steps' owners that this build may still lack: the popsicle of mould Model1
    // (a bar along -x from its origin, its stick end at +x, the dip line near the stick end) and
    // the celebration title.
    static void StandInTemplates() {
        if (!Resources::FindTemplate("PopsiclePrefab/Model1")) {
            Resources::RegisterTemplate("PopsiclePrefab/Model1", [] {
                GameObject* root = GameObject::Create("Model1");
                // Placed in the world where the mould holds it (the template keeps its world pose).
                root->transform().SetPosition(kPopsiclePlace);
                GameObject* body = GameObject::Create("body", &root->transform());
                body->AddComponent<MeshFilter>()->SetSharedMesh(
                    Box(Vec3(-1.0f, -0.2f, -0.1f), Vec3(0.1f, 0.2f, 0.1f)));
                body->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>());
                GameObject* line = GameObject::Create("targetLine", &root->transform());
                line->transform().SetLocalPosition(Vec3(-0.05f, 0, 0));
                line->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>());
                GameObject::Create("Fx", &root->transform());
                GameObject* cam = GameObject::Create("cameraPos", &root->transform());
                auto* setting = root->AddComponent<PopsicleSetting>();
                setting->body = body;
                setting->targetLine = line;
                setting->cameraPos = &cam->transform();
                return root;
            });
        }
        if (!Resources::FindTemplate("SpritePrefab/CelebrationText")) {
            Resources::RegisterTemplate("SpritePrefab/CelebrationText", [] {
                GameObject* root = GameObject::Create("CelebrationText");
                root->AddComponent<CelebrationController>();
                return root;
            });
        }
    }

    // The mould set of the mould and pour step, where it is not in the scene yet.
    void StandInSet() {
        Transform* world = scene->transform().parent();
        if (!scene->popsiclePos) {
            GameObject* anchor = GameObject::Create("popsiclePos", world);
            anchor->transform().SetPosition(kPopsiclePlace);
            scene->popsiclePos = &anchor->transform();
            gm->popsicleOriginPos = scene->popsiclePos->position();
        }
        if (!scene->stick) {
            scene->stick = GameObject::Create("stick", scene->popsiclePos);
            scene->stick->transform().SetLocalPosition(Vec3(G::STICK_X, 0, 0));
        }
        if (!scene->mouldController) {
            GameObject* mould = GameObject::Create("mould", world);
            scene->mouldController = mould->AddComponent<MouldController>();
            scene->mouldController->lid = GameObject::Create("lid", &mould->transform());
        }
        if (!gm->modelController) {
            gm->modelController = GameObject::Create("Model1", world)->AddComponent<ModelController>();
            gm->modelController->stickDepth = 0.25f;
        }
        if (!gm->tapPanel) {
            gm->tapPanel = GameObject::Create("TapPanel", &GameObject::Find("Canvas")->transform())
                               ->AddComponent<TapPanel>();
        }
        if (!gm->MouldShakePos) {
            GameObject* shaker = GameObject::Create("MouldShakePos", world);
            shaker->transform().SetPosition(Vec3(0, 8.0f, 0.8f));
            gm->MouldShakePos = &shaker->transform();
            gm->mouldOriginPos = gm->MouldShakePos->position();
        }
    }
};

}  // namespace df::testing
