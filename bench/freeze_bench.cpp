// Cost of a whole level tick (1/60 s) while the player holds to freeze, and while the popsicle is dipped
// in the chocolate with the sauce's particles in the bucket. The level is the real "IndexScene"; the
// pieces of the mould step that may not be in the scene yet are stood in.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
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
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace {

using namespace df;

constexpr int kSauceLevel = 12;  // popsicle level record with the chocolate dip, mould Model1
const Vec3 kPopsiclePlace{0, 8.1f, 0.8f};

std::shared_ptr<Mesh> Bar() {
    auto mesh = std::make_shared<Mesh>();
    const Vec3 mn(-1.0f, -0.2f, -0.1f), mx(0.1f, 0.2f, 0.1f);
    for (int i = 0; i < 8; ++i)
        mesh->vertices.push_back(Vec3(i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z));
    mesh->SetTriangles({0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                        2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5});
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

class Level {
  public:
    Level() {
        Log::SetMinLevel(LogLevel::Error);
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        Store::Install(std::make_unique<MemoryStore>());
        Random::Seed(1);
        engine_ = std::make_unique<Engine>();
        RegisterGameContent(*engine_);
        if (!Resources::FindTemplate("PopsiclePrefab/Model1")) {
            Resources::RegisterTemplate("PopsiclePrefab/Model1", [] {
                GameObject* root = GameObject::Create("Model1");
                root->transform().SetPosition(kPopsiclePlace);
                GameObject* body = GameObject::Create("body", &root->transform());
                body->AddComponent<MeshFilter>()->SetSharedMesh(Bar());
                body->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>());
                GameObject* line = GameObject::Create("targetLine", &root->transform());
                line->transform().SetLocalPosition(Vec3(-0.05f, 0, 0));
                GameObject::Create("Fx", &root->transform());
                auto* setting = root->AddComponent<PopsicleSetting>();
                setting->body = body;
                setting->targetLine = line;
                return root;
            });
        }
    }
    ~Level() { Resources::Clear(); }

    // A fresh level, its mould closed and the stick in.
    void ToFreezing() {
        Store::Get().SetString(G::GAME_MODEL_NAME, "Model1");
        Store::Get().SetInt(G::GAME_CUR_LEVEL_DATA, kSauceLevel);
        engine_->LoadSceneNow("IndexScene");
        engine_->Tick();
        gm_ = GameManager::instance;
        StandIn();
        while (gm_->gp == GamePhase::Prepare) engine_->Tick();
        gm_->openMouldMaxTimer = 4;
        gm_->openMouldFrontGoodValue = 0.5f;
        gm_->openMouldPerfectValue = 0.65f;
        gm_->openMouldBackGoodValue = 0.8f;
        gm_->pickedColors = {Color(1, 0, 0, 1), Color(0, 0, 1, 1)};
        gm_->CloseMould();
        engine_->RunSeconds(1.8f);
    }
    void ToDip() {
        ToFreezing();
        Finger(PointerEventKind::TouchDown);
        while (gm_->openMouldTimer < 0.72f * gm_->openMouldMaxTimer) engine_->Tick();
        Finger(PointerEventKind::TouchUp);
        while (gm_->gp != GamePhase::AddCuiPi) engine_->Tick();
    }
    void Finger(PointerEventKind kind) {
        engine_->input().Push({kind, Vec2(375, 500), 0});
        engine_->Tick();
    }
    Engine& engine() { return *engine_; }
    GameManager& gm() { return *gm_; }

  private:
    void StandIn() {
        GameScene* scene = GameScene::instance;
        Transform* world = scene->transform().parent();
        if (!scene->popsiclePos) {
            scene->popsiclePos = &GameObject::Create("popsiclePos", world)->transform();
            scene->popsiclePos->SetPosition(kPopsiclePlace);
            gm_->popsicleOriginPos = kPopsiclePlace;
        }
        if (!scene->stick) scene->stick = GameObject::Create("stick", scene->popsiclePos);
        if (!scene->mouldController) {
            scene->mouldController = GameObject::Create("mould", world)->AddComponent<MouldController>();
        }
        if (!gm_->modelController)
            gm_->modelController = GameObject::Create("m", world)->AddComponent<ModelController>();
        if (!gm_->tapPanel) gm_->tapPanel = GameObject::Create("TapPanel")->AddComponent<TapPanel>();
        if (!gm_->MouldShakePos) {
            gm_->MouldShakePos = &GameObject::Create("MouldShakePos", world)->transform();
            gm_->MouldShakePos->SetPosition(Vec3(0, 8, 0.8f));
            gm_->mouldOriginPos = gm_->MouldShakePos->position();
        }
    }

    std::unique_ptr<Engine> engine_;
    GameManager* gm_ = nullptr;
};

// Holding to freeze: the mould shakes, the clock runs, until the mould opens at the limit.
void BM_FreezeHoldTick(benchmark::State& state) {
    Level level;
    level.ToFreezing();
    level.Finger(PointerEventKind::TouchDown);
    for (auto _ : state) {
        level.engine().Tick();
        if (level.gm().gp != GamePhase::Freezing) {
            state.PauseTiming();
            level.ToFreezing();
            level.Finger(PointerEventKind::TouchDown);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FreezeHoldTick)->Unit(benchmark::kMicrosecond);

// Dipping: one second down into the sauce, release (the coat is cut), one second up, again.
void BM_DipTick(benchmark::State& state) {
    Level level;
    level.ToDip();
    int tick = 0;
    for (auto _ : state) {
        const int phase = tick++ % 120;
        if (phase == 0) {
            level.Finger(PointerEventKind::TouchDown);
        } else if (phase == 60) {
            Store::Get().SetInt(G::GAME_SAUCE_TOUCH, 1);  // what the sauce's contact reports
            level.Finger(PointerEventKind::TouchUp);
        } else {
            level.engine().Tick();
        }
        if (level.gm().gp != GamePhase::AddCuiPi) {
            state.PauseTiming();
            level.ToDip();
            tick = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_DipTick)->Unit(benchmark::kMicrosecond);

}  // namespace
