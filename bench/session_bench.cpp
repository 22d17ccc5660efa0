// The whole game headless: the built-in player plays the first levels from a fresh store, as
// `dessert-factory --headless --autoplay N` does. Reports game seconds per wall second and the wall
// time per 1/60 s tick, overall and for each phase with the part of it spent in physics and fluid
// (the target is at least 200x, ~80 us a tick).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <string>

#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

void BM_AutoplayLevels(benchmark::State& state) {
    df::Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    df::Log::SetMinLevel(df::LogLevel::Error);
    const int levels = static_cast<int>(state.range(0));
    double game = 0, wall = 0;
    std::int64_t ticks = 0;
    std::map<std::string, df::PhaseCost> phases;
    for (auto _ : state) {
        df::SessionOptions options;
        options.profile = true;
        df::GameSession session(options);
        session.Start();
        df::AutoPlayOptions play;
        play.levels = levels;
        df::AutoPlayer player(session, play);
        if (player.Run() != df::AutoPlayer::Status::Done) {
            state.SkipWithError(player.failure().c_str());
            break;
        }
        game += session.time();
        wall += session.wallSeconds();
        for (const auto& [phase, cost] : session.profile()) {
            phases[phase].ticks += cost.ticks;
            phases[phase].seconds += cost.seconds;
            for (int i = 0; i < static_cast<int>(df::TickPart::Count); ++i)
                phases[phase].parts[i] += cost.parts[i];
            ticks += cost.ticks;
        }
    }
    if (wall <= 0 || ticks == 0) return;
    state.counters["game_per_wall"] = game / wall;
    state.counters["us_per_tick"] = wall / static_cast<double>(ticks) * 1e6;
    for (const auto& [phase, cost] : phases) {
        const std::string name = phase.empty() ? "none" : phase.substr(phase.find('_') + 1);
        const double n = static_cast<double>(std::max<std::int64_t>(cost.ticks, 1));
        state.counters["us_" + name] = cost.seconds / n * 1e6;
        state.counters["us_" + name + "_physics"] =
            cost.parts[static_cast<int>(df::TickPart::Physics)] / n * 1e6;
    }
}
BENCHMARK(BM_AutoplayLevels)->Arg(5)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
