// Loading the shipped game data: reading the file, parsing it into records and building every dictionary.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Resources.h"
#include "game/data/DataCenter.h"

namespace {

void BM_LoadShippedGameData(benchmark::State& state) {
    df::Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    df::DataCenter dc;
    for (auto _ : state) {
        // The same object loads again on each iteration, so passes after the first replace data
        // that is already there.
        bool loaded = dc.Load();
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(dc.gd.get());
    }
    // Checked after the loop because loading is itself the timed work; a null gd marks the result
    // as an error.
    if (!dc.gd) state.SkipWithError("the shipped game data did not load");
}
BENCHMARK(BM_LoadShippedGameData)->Unit(benchmark::kMicrosecond);

void BM_InitDictionaries(benchmark::State& state) {
    df::Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    df::DataCenter dc;
    if (!dc.Load()) {
        state.SkipWithError("the shipped game data did not load");
        return;
    }
    for (auto _ : state) {
        // Only the rebuild from records already in memory is timed; the file was read and parsed
        // once, above.
        dc.gd->Init();
        benchmark::DoNotOptimize(dc.gd->unlockGoodsDict.size());
    }
}
BENCHMARK(BM_InitDictionaries)->Unit(benchmark::kMicrosecond);

}  // namespace
