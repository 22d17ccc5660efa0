// Cost of one tick of the level scene while the player pours, and once the poured fluid has settled:
// the real "IndexScene" on a three-region popsicle level (280 particles per pour), driven by a finger.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"

namespace {

using namespace df;

constexpr Vec2 kFinger{375.0f, 700.0f};
constexpr int kLevel = 11;  // mould 80: three regions of 1.2 s
constexpr int kMould = 80;

struct Level {
    std::unique_ptr<Engine> engine;
    GameManager* gm = nullptr;
    int pour = 0;

    void Push(PointerEventKind kind) { engine->input().Push({kind, kFinger, 0}); }

    // The level scene with its mould shown and the taste buttons up.
    void Start() {
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        Store::Install(std::make_unique<MemoryStore>());
        Analytics::Install(std::make_unique<Analytics>());
        Random::Seed(1);
        engine = std::make_unique<Engine>();
        RegisterGameContent(*engine);
        Store::Get().SetInt(G::GAME_LEVEL, kLevel);
        engine->LoadSceneNow("IndexScene");
        engine->Tick();
        gm = GameManager::instance;
        while (gm->gp == GamePhase::Prepare) engine->Tick();
        Push(PointerEventKind::TouchDown);
        engine->Tick();
        Push(PointerEventKind::TouchUp);
        engine->RunSeconds(0.5f);
        for (int i = 0; i < 3; ++i) Store::Get().SetInt(G::GAME_MODEL_ID + std::to_string(i), kMould);
        gm->ChooseModelButtonOnClick(0);
        engine->RunSeconds(1.2f);
        pour = 0;
    }
    // The next region's taste chosen and the pourer over it; false when every region is poured.
    bool NextPour() {
        if (gm->emitterPosXZ.empty()) return false;
        const int taste = 1 + pour % 3;
        Store::Get().SetString(G::GAME_TASTE_WATER + std::string("0"),
                               G::dc.gd->tastesDict.Get({WaterType::PopsicleWater, taste})->tasteName);
        gm->emitterColors[0] = G::dc.gd->tastesDict.Get({WaterType::PopsicleWater, taste})->GetColor();
        gm->ChooseWaterButtonOnClick(0);
        engine->RunSeconds(0.4f);
        Push(PointerEventKind::TouchDown);
        ++pour;
        return true;
    }
};

// Every tick of the three pours, each held until it ends by itself at its limit.
void BM_PourTick(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Error);
    Level level;
    level.Start();
    level.NextPour();
    for (auto _ : state) {
        level.engine->Tick(false);
        if (level.gm->gp == GamePhase::PourWater) continue;
        state.PauseTiming();
        level.Push(PointerEventKind::TouchUp);
        level.engine->RunSeconds(1.2f);
        if (!level.NextPour()) {
            level.Start();
            level.NextPour();
        }
        state.ResumeTiming();
    }
    state.counters["particles"] = static_cast<double>(level.gm->os->simulation().ActiveCount());
}
BENCHMARK(BM_PourTick)->Iterations(1200)->Unit(benchmark::kMicrosecond);

// A tick once all three pours have settled in the mould.
void BM_SettledTick(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Error);
    Level level;
    level.Start();
    while (level.NextPour()) {
        while (level.gm->gp == GamePhase::PourWater) level.engine->Tick(false);
        level.Push(PointerEventKind::TouchUp);
        level.engine->RunSeconds(1.2f);
    }
    level.engine->RunSeconds(3.0f);
    for (auto _ : state) level.engine->Tick(false);
    state.counters["particles"] = static_cast<double>(level.gm->os->simulation().ActiveCount());
    state.counters["awake"] = static_cast<double>(level.gm->os->simulation().AwakeCount());
}
BENCHMARK(BM_SettledTick)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
