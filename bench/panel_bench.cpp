// The level panels' cost: drawing every panel picture at start-up, building the level scene with its
// canvas, and a tick of the level's start screen (the panel's tweens, the guest, the idle frame).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "content/level/LevelScene.h"
#include "content/ui/PanelSprites.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/input/Input.h"
#include "engine/platform/AdNetwork.h"
#include "engine/platform/Analytics.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"

namespace df {
namespace {

// The static's initialiser runs once per process, however often Setup calls this. The sink it sets
// drops each message and stays in place for the benchmarks that run afterwards.
void Quiet() {
    static const bool done = [] {
        Log::SetSink([](LogLevel, std::string_view) {});
        return true;
    }();
    (void)done;
}

// The library may call a benchmark function several times while it looks for an iteration count,
// so this runs again each time and puts back the same store, services and seed. The new store must
// be installed before the level is written, or the 2 would go into the store being replaced.
void Setup() {
    Quiet();
    Screen::SetSize(750, 1334);
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    Store::Install(std::make_unique<MemoryStore>());
    AdNetwork::Install(std::make_unique<AdNetwork>());
    Analytics::Install(std::make_unique<Analytics>());
    Random::Seed(1);
    Store::Get().SetInt(G::GAME_LEVEL, 2);
}

void BM_RegisterPanelTemplates(benchmark::State& state) {
    Setup();
    for (auto _ : state) {
        // Clearing and setting the root again are inside the timed loop, so their cost is part of
        // the figure.
        Resources::Clear();
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        RegisterPanelTemplates();
    }
}
BENCHMARK(BM_RegisterPanelTemplates)->Unit(benchmark::kMillisecond);

void BM_FixedPanelSprites(benchmark::State& state) {
    Setup();
    // Nothing is cleared between passes: from the second one on, the sprites are registered again
    // over an earlier pass.
    for (auto _ : state) PanelSprites::RegisterFixed();
}
BENCHMARK(BM_FixedPanelSprites)->Unit(benchmark::kMillisecond);

void BM_DataPanelSprites(benchmark::State& state) {
    Setup();
    DataCenter dc;
    dc.Load();
    for (auto _ : state) benchmark::DoNotOptimize(PanelSprites::RegisterForData(*dc.gd, false));
    // One more call after the timed loop fetches the returned number for the report without adding
    // to the time.
    state.counters["sprites"] = PanelSprites::RegisterForData(*dc.gd, false);
}
BENCHMARK(BM_DataPanelSprites)->Unit(benchmark::kMillisecond);

void BM_LoadIndexScene(benchmark::State& state) {
    Setup();
    Resources::Clear();
    Engine engine;
    RegisterGameContent(engine);
    // One engine serves all iterations, so each load after the first starts with the previously
    // loaded scene in the engine. Content registration stays outside the time.
    for (auto _ : state) engine.LoadSceneNow("IndexScene");
}
BENCHMARK(BM_LoadIndexScene)->Unit(benchmark::kMillisecond);

void BM_StartScreenTick(benchmark::State& state) {
    Setup();
    Resources::Clear();
    Engine engine;
    RegisterGameContent(engine);
    engine.LoadSceneNow("IndexScene");
    // Five game seconds pass untimed, so the ticks measured below leave out the scene's first
    // moments.
    engine.RunSeconds(5);
    for (auto _ : state) engine.Tick(false);
}
BENCHMARK(BM_StartScreenTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace df
