#include <benchmark/benchmark.h>

#include <string>

#include "content/textures/FoodTextures.h"
#include "engine/core/Resources.h"
#include "game/data/DataCenter.h"
#include "game/foods/ProceduralTexture.h"

namespace df {
namespace {

// Start-up: every label template of the shipped moulds and both normal maps.
void BM_RegisterFoodTextures(benchmark::State& state) {
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    DataCenter dc;
    if (!dc.Load()) {
        state.SkipWithError("game data did not load");
        return;
    }
    int count = 0;
    for (auto _ : state) benchmark::DoNotOptimize(count = RegisterFoodTextures(*dc.gd));
    state.counters["textures"] = count;
}
BENCHMARK(BM_RegisterFoodTextures)->Unit(benchmark::kMillisecond);

// Once per popsicle: painting a three-region template.
void BM_PaintPopsicle(benchmark::State& state) {
    auto tex = FoodTextures::MakePopsicleTemplate(1, 3);
    const std::vector<Color> colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    for (auto _ : state) benchmark::DoNotOptimize(ProceduralTexture::Recolour(*tex, colors));
}
BENCHMARK(BM_PaintPopsicle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace df
