// The topping shower on the popsicle in the real level scene: whole engine ticks (input, physics,
// pieces' tweens and landing reports, the level's own per-frame work) while the finger scatters,
// and after the pieces have come to rest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/level/GameManager.h"
#include "LevelCheck.h"

namespace {

using df::GameManager;
using df::GamePhase;
using df::PointerEventKind;

// Shipped data: global level 7 plays popsicle record 7, mould 30, topping 1.
constexpr int kToppingLevel = 7;
constexpr int kSettleTicks = 180;

struct Level {
    std::unique_ptr<df::GameSession> session;
    df::Engine* engine = nullptr;
    GameManager* gm = nullptr;
    std::string problem;  // empty once the shaker is in
};

// The real path to the step: the built-in player taps the start, picks the level's mould and tastes,
// pours and presses the pours' next button; it stops when the shaker has slid in.
Level EnterToppingStep() {
    Level level;
    df::UseSourceAssets();
    df::SessionOptions fresh;
    fresh.fresh = true;
    level.session = std::make_unique<df::GameSession>(fresh);
    df::Store::Get().SetInt(df::G::GAME_LEVEL, kToppingLevel);
    level.session->Start();
    df::AutoPlayer player(*level.session, df::AutoPlayOptions{});
    for (int tick = 0; df::GameSession::Phase() != "GamePhase_AddSeasoning" && tick < 60 * 120; ++tick) {
        player.BeforeTick();
        level.session->Tick();
    }
    level.engine = &level.session->engine();
    level.gm = GameManager::instance;
    level.problem = df::LevelProblem();
    if (level.problem.empty() && df::GameSession::Phase() != "GamePhase_AddSeasoning")
        level.problem = "the level did not reach the topping step";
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
    if (!level.problem.empty()) {
        state.SkipWithError(level.problem.c_str());
        return;
    }
    int tick = 0;
    double pieces = 0, awake = 0, ticks = 0;
    for (auto _ : state) {
        Finger(level, tick, taps);
        level.engine->Tick(false);
        awake += df::PhysicsSystem::Get().world().AwakeBodyCount();
        ticks += 1;
        ++tick;
        if (level.gm->curAddSeasonCount >= level.gm->AddSeasoningCount) {
            // Let the last pieces settle inside the measured time, then start over.
            for (int i = 0; i < kSettleTicks; ++i) level.engine->Tick(false);
            state.PauseTiming();
            pieces = static_cast<double>(level.gm->seasonings.size());
            level.session.reset();
            level = EnterToppingStep();
            tick = 0;
            state.ResumeTiming();
        }
    }
    state.counters["pieces"] = pieces;
    state.counters["meanAwake"] = awake / std::max(1.0, ticks);
}

void BM_SeasoningShowerHeld(benchmark::State& state) {
    RunShower(state, false);
}
BENCHMARK(BM_SeasoningShowerHeld)->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SeasoningShowerTaps(benchmark::State& state) {
    RunShower(state, true);
}
BENCHMARK(BM_SeasoningShowerTaps)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// A tick of the level once a tapped shower's pieces lie at rest: the mould has closed over them and
// waits for the freezing hold (10 s of it).
void BM_SeasoningPiecesAtRest(benchmark::State& state) {
    df::LogCapture quiet;
    Level level = EnterToppingStep();
    if (!level.problem.empty()) {
        state.SkipWithError(level.problem.c_str());
        return;
    }
    for (int tick = 0; level.gm->gp == GamePhase::AddSeasoning; ++tick) {
        Finger(level, tick, true);
        level.engine->Tick(false);
    }
    for (int i = 0; i < kSettleTicks; ++i) level.engine->Tick(false);
    state.counters["pieces"] = static_cast<double>(level.gm->seasonings.size());
    state.counters["awake"] = df::PhysicsSystem::Get().world().AwakeBodyCount();
    for (auto _ : state) level.engine->Tick(false);
}
BENCHMARK(BM_SeasoningPiecesAtRest)->Iterations(600)->Unit(benchmark::kMicrosecond);

// The same level tick with the shaker in and no toppings scattered yet, for comparison.
void BM_SeasoningStepIdle(benchmark::State& state) {
    df::LogCapture quiet;
    Level level = EnterToppingStep();
    if (!level.problem.empty()) {
        state.SkipWithError(level.problem.c_str());
        return;
    }
    for (auto _ : state) level.engine->Tick(false);
    state.counters["colliders"] = df::PhysicsSystem::Get().world().ColliderCount();
}
BENCHMARK(BM_SeasoningStepIdle)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
