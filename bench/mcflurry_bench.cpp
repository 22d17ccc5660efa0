// Cost of one tick of the McFlurry's stirring with the whole soft-ice pour in the cup: level 29, three
// tastes of 500 particles each, played by the built-in player up to the churn machine, then stirred
// by a finger held down until the McFlurry is done. And whole levels of the soft-ice foods, tick by
// tick: the McFlurry of three tastes and the cones of two sections with toppings and of three
// rainbow sections.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/input/Input.h"
#include "game/level/GameManager.h"

namespace {

using namespace df;

constexpr int kThreeTasteLevel = 29;
constexpr int kConeWithToppings = 37, kRainbowCone = 40;
constexpr Vec2 kFinger{375.0f, 900.0f};

struct Stirring {
    std::unique_ptr<GameSession> session;

    GameManager& gm() { return *GameManager::instance; }
    // A fresh level played to the churn machine, the finger down to stir.
    void Start() {
        session.reset();
        SessionOptions options;
        options.fresh = true;
        options.level = kThreeTasteLevel;
        session = std::make_unique<GameSession>(options);
        session->Start();
        AutoPlayer player(*session, AutoPlayOptions{});
        while (!GameManager::instance || gm().gp != GamePhase::McShaking) {
            player.BeforeTick();
            session->Tick();
        }
        // The player's own stroke ends; this finger stays down to the end of the stirring.
        session->engine().input().Push({PointerEventKind::MouseUp, kFinger, 0});
        session->Tick();
        session->engine().input().Push({PointerEventKind::MouseMove, kFinger, 0});
        session->engine().input().Push({PointerEventKind::MouseDown, kFinger, 0});
        session->Tick();
    }
};

void BM_StirringTick(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Error);
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    Stirring stir;
    stir.Start();
    double particles = 0;
    int levels = 1;
    for (auto _ : state) {
        stir.session->Tick();
        if (stir.gm().gp == GamePhase::McShaking) continue;
        state.PauseTiming();
        stir.Start();
        ++levels;
        state.ResumeTiming();
    }
    particles = static_cast<double>(stir.gm().os->simulation().ActiveCount());
    state.counters["particles"] = particles;
    state.counters["levels"] = levels;
}
BENCHMARK(BM_StirringTick)->Iterations(360)->Unit(benchmark::kMicrosecond);

// A whole level, from the level scene's start to the result, per tick.
void BM_SoftIceLevelTick(benchmark::State& state) {
    Log::SetMinLevel(LogLevel::Error);
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    std::int64_t ticks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        SessionOptions options;
        options.fresh = true;
        options.level = static_cast<int>(state.range(0));
        GameSession session(options);
        session.Start();
        AutoPlayer player(session, AutoPlayOptions{});
        state.ResumeTiming();
        while (player.BeforeTick() == AutoPlayer::Status::Running) {
            session.Tick();
            ++ticks;
        }
    }
    state.counters["ticks"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kAvgIterations);
    // Game seconds per second of wall time: how many times faster than real time the level plays.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(ticks) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SoftIceLevelTick)
    ->Arg(kThreeTasteLevel)
    ->Arg(kConeWithToppings)
    ->Arg(kRainbowCone)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
