// Rasterising glyphs: the web build's stb_truetype against the window build's SDL2_ttf, on the
// Chinese table's characters at the game's usual text size, as a level's first texts do it (a face
// opened, then every glyph drawn once; the atlas keeps them after that).

#include <benchmark/benchmark.h>

#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "gfx/FontLibrary.h"
#include "gfx/GlyphSource.h"
#include "gfx/TextDrawer.h"

namespace {

std::vector<char32_t> TableCharacters() {
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/assets/data/languages/cn.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    std::set<char32_t> points;
    for (const auto& [key, value] : table.items())
        for (char32_t c : df::TextDrawer::Decode(key + (value.is_string() ? value.get<std::string>() : "")))
            if (c > U' ') points.insert(c);
    return {points.begin(), points.end()};
}

void Rasterise(benchmark::State& state, std::unique_ptr<df::GlyphSource> source) {
    const std::vector<char32_t> characters = TableCharacters();
    auto face = source->Open(df::FontLibrary::kDefaultFile, static_cast<int>(state.range(0)), nullptr);
    if (!face) {
        state.SkipWithError("the default font does not open");
        return;
    }
    for (auto _ : state)
        for (char32_t c : characters) benchmark::DoNotOptimize(face->Render(c));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(characters.size()));
}

void BM_GlyphsStb(benchmark::State& state) { Rasterise(state, df::MakeStbGlyphSource()); }
void BM_GlyphsSdlTtf(benchmark::State& state) { Rasterise(state, df::MakeSdlTtfGlyphSource()); }

BENCHMARK(BM_GlyphsStb)->Arg(24)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphsSdlTtf)->Arg(24)->Arg(64)->Unit(benchmark::kMillisecond);

}  // namespace
