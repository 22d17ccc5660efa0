// Start-up cost of the synthesized sounds: every clip the game names, made from scratch.

#include <benchmark/benchmark.h>

#include "content/sounds/GameSounds.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"

namespace {

void BM_RegisterAllSounds(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        // Emptied inside the timed loop, so no clip carries over from the pass before; the
        // clearing counts in the measured time.
        df::Resources::Clear();
        benchmark::DoNotOptimize(df::GameSounds::RegisterAll());
    }
    // Clear runs only at the start of a pass, so the last pass's clips are still registered here,
    // outside the timing.
    for (const auto& name : df::GameSounds::Names())
        seconds += df::Resources::Load<df::AudioClip>(df::GameSounds::Path(name))->length();
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_RegisterAllSounds)->Unit(benchmark::kMillisecond);

void BM_MakeMusicLoop(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(df::GameSounds::Make("bgm"));
}
BENCHMARK(BM_MakeMusicLoop)->Unit(benchmark::kMillisecond);

}  // namespace
