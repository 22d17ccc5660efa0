// The topping shower on the popsicle in the real level scene: whole engine ticks (input, physics,
// pieces' tweens and landing reports, the level's own per-frame work) while the finger scatters,
// and after the pieces have come to rest.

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
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "game/level/PopsicleSetting.h"

namespace {

using df::GameManager;
using df::GamePhase;
using df::PointerEventKind;

// Shipped data: global level 7 plays popsicle record 7, mould 30, topping 1.
constexpr int kToppingLevel = 7;
constexpr int kSettleTicks = 180;

struct Level {
    df::Engine* engine = nullptr;
    GameManager* gm = nullptr;
};

// One engine and its content for every run; each run reloads the level scene on a fresh store.
df::Engine& SharedEngine() {
    static std::unique_ptr<df::Engine> engine = [] {
        df::Screen::SetSize(750, 1334);
        df::Resources::Clear();
        df::Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        auto e = std::make_unique<df::Engine>();
        df::RegisterGameContent(*e);
        return e;
    }();
    return *engine;
}

// The level scene with the shaker slid in, as the pours' next button leaves it.
Level EnterToppingStep() {
    Level level;
    df::Store::Install(std::make_unique<df::MemoryStore>());
    df::Random::Seed(1);
    level.engine = &SharedEngine();
    df::Store::Get().SetInt(df::G::GAME_LEVEL, kToppingLevel);
    level.engine->LoadSceneNow("IndexScene");
    level.engine->RunSeconds(4.2f);
    level.gm = GameManager::instance;
    auto& store = df::Store::Get();
    store.SetInt(df::G::GAME_CUR_LEVEL_DATA, kToppingLevel);
    store.SetInt(df::G::GAME_MODEL_CUR_ID, level.gm->levelData.modelId);
    store.SetString(df::G::GAME_MODEL_NAME, "Model3");
    level.gm->popsicle = df::GameObject::Create("Popsicle")->AddComponent<df::PopsicleSetting>();
    level.gm->gp = GamePhase::Waiting;
    level.gm->AddSeasoning();
    level.engine->RunSeconds(0.9f);
    return level;
}

void Push(Level& level, PointerEventKind kind, float x) {
    level.engine->input().Push({kind, {x, 500.0f}, 0});
}

// The finger of tick `tick`: a held, sweeping finger, or a tap every other tick (the most pieces).
void Finger(Level& level, int tick, bool taps) {
    if (level.gm->gp != GamePhase::AddSeasoning) return;
    const float x = 100.0f + static_cast<float>(tick % 60) * 9.0f;
    if (taps) {
        Push(level, tick % 2 == 0 ? PointerEventKind::TouchDown : PointerEventKind::TouchUp, x);
    } else {
        Push(level, tick == 0 ? PointerEventKind::TouchDown : PointerEventKind::TouchMove, x);
    }
}

// Mean tick from the first touch to the count's end and the pieces' rest.
void RunShower(benchmark::State& state, bool taps) {
    df::LogCapture quiet;
    Level level = EnterToppingStep();
    int tick = 0;
    double pieces = 0;
    for (auto _ : state) {
        Finger(level, tick, taps);
        level.engine->Tick(false);
        ++tick;
        if (level.gm->curAddSeasonCount >= level.gm->AddSeasoningCount) {
            // Let the last pieces settle inside the measured time, then start over.
            for (int i = 0; i < kSettleTicks; ++i) level.engine->Tick(false);
            state.PauseTiming();
            pieces = static_cast<double>(level.gm->seasonings.size());
            level = EnterToppingStep();
            tick = 0;
            state.ResumeTiming();
        }
    }
    state.counters["pieces"] = pieces;
}

void BM_SeasoningShowerHeld(benchmark::State& state) {
    RunShower(state, false);
}
BENCHMARK(BM_SeasoningShowerHeld)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SeasoningShowerTaps(benchmark::State& state) {
    RunShower(state, true);
}
BENCHMARK(BM_SeasoningShowerTaps)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A tick of the level once a tapped shower's pieces lie at rest (until the mould closes).
void BM_SeasoningPiecesAtRest(benchmark::State& state) {
    df::LogCapture quiet;
    Level level = EnterToppingStep();
    for (int tick = 0; level.gm->gp == GamePhase::AddSeasoning; ++tick) {
        Finger(level, tick, true);
        level.engine->Tick(false);
    }
    for (int i = 0; i < kSettleTicks; ++i) level.engine->Tick(false);
    for (auto _ : state) level.engine->Tick(false);
    state.counters["pieces"] = static_cast<double>(level.gm->seasonings.size());
    state.counters["awake"] = df::PhysicsSystem::Get().world().AwakeBodyCount();
}
BENCHMARK(BM_SeasoningPiecesAtRest)->Unit(benchmark::kMicrosecond);

// The same level tick with no toppings at all, for comparison.
void BM_SeasoningStepIdle(benchmark::State& state) {
    df::LogCapture quiet;
    Level level = EnterToppingStep();
    for (auto _ : state) level.engine->Tick(false);
}
BENCHMARK(BM_SeasoningStepIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
