/*
 * Times the making of the game's look: the meshes a popsicle table needs, single popsicle bodies,
 * and the drawn textures. Results go to DoNotOptimize, so the compiler can't drop calls whose
 * output is otherwise unused. The calls sit inside the timed loops with no set-up before them.
 */
#include <benchmark/benchmark.h>

#include "content/look/LookTextures.h"
#include "content/look/Palette.h"
#include "content/meshes/GuestMeshes.h"
#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleMeshes.h"
#include "content/meshes/PopsicleOutline.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/RoomMeshes.h"

namespace {

// What a level start asks of the library for the popsicle table: every mould and popsicle the row
// can offer, the props and the room.
void BM_PopsicleTablePieces(benchmark::State& state) {
    for (auto _ : state) {
        long long triangles = 0;
        // Models are numbered from 1 and kModelCount is itself a model, hence the inclusive bound.
        for (int m = 1; m <= df::popsicle::kModelCount; ++m) {
            triangles += static_cast<long long>(df::mould::MouldBody(m)->triangles().size());
            triangles += static_cast<long long>(df::popsicle::PopsicleBody(m)->triangles().size());
        }
        triangles += static_cast<long long>(df::mould::MouldLid()->triangles().size());
        triangles += static_cast<long long>(df::props::PourerBottle()->triangles().size());
        triangles += static_cast<long long>(df::props::ChocolateBucket()->triangles().size());
        triangles += static_cast<long long>(df::room::Table()->triangles().size());
        triangles += static_cast<long long>(df::room::Plant()->triangles().size());
        triangles +=
            static_cast<long long>(df::guest::MakeFigure(df::palette::kMint, df::palette::kSkin).body->triangles().size());
        benchmark::DoNotOptimize(triangles);
    }
}
BENCHMARK(BM_PopsicleTablePieces)->Unit(benchmark::kMillisecond);

void BM_PopsicleBody(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(df::popsicle::PopsicleBody(model));
}
// Two rows, for models 1 and 7; an argument of 0 would fall below the numbering used in the loop
// above.
BENCHMARK(BM_PopsicleBody)->Arg(1)->Arg(7)->Unit(benchmark::kMicrosecond);

void BM_LookTextures(benchmark::State& state) {
    for (auto _ : state) {
        // Walks the enum by number, so it relies on Angery being the last expression and on the
        // values having no gaps. An expression added after it would go untimed. One iteration
        // covers the whole set, so the reported time is a sum, not a cost per texture.
        for (int e = 0; e <= static_cast<int>(df::Expression::Angery); ++e)
            benchmark::DoNotOptimize(df::look::FaceTexture(static_cast<df::Expression>(e)));
        benchmark::DoNotOptimize(df::look::FaceAtlas());
        benchmark::DoNotOptimize(df::look::WoodGrain());
        benchmark::DoNotOptimize(df::look::Gingham(df::palette::kPastelPink));
        benchmark::DoNotOptimize(df::look::FloorTile());
    }
}
BENCHMARK(BM_LookTextures)->Unit(benchmark::kMillisecond);

}  // namespace
