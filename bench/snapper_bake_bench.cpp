// The taiyaki: a whole level headless (game seconds per wall second, target at least 200x), the cut of
// the shipped fish by the mesh slicer (target under 2 ms) and the cut face painted from the batter and
// the filling.

#include <benchmark/benchmark.h>

#include <string>

#include "content/meshes/FishMeshes.h"
#include "content/session/AutoPlayer.h"
#include "content/session/GameSession.h"
#include "content/textures/FoodTextures.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSlicer.h"
#include "game/foods/ProceduralTexture.h"
#include "game/foods/SnapperBakeRules.h"

namespace {

// The shipped data with its first global level made the first taiyaki record.
void TaiyakiFirst() {
    df::Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    df::Json data = df::Json::parse(*df::Resources::LoadText("data/game_data"));
    data["globalLevelDatas"][0]["type"] = 1;
    data["globalLevelDatas"][0]["levelDatasId"] = 1;
    df::Resources::AddText("data/game_data", data.dump());
}

void BM_TaiyakiLevel(benchmark::State& state) {
    df::Log::SetMinLevel(df::LogLevel::Error);
    TaiyakiFirst();
    double game = 0, wall = 0;
    for (auto _ : state) {
        df::GameSession session(df::SessionOptions{});
        session.Start();
        df::AutoPlayer player(session, df::AutoPlayOptions{.levels = 1});
        if (player.Run() != df::AutoPlayer::Status::Done || player.reports().empty() ||
            player.reports()[0].food != "SnapperBake") {
            state.SkipWithError(("the taiyaki level did not play: " + player.failure()).c_str());
            break;
        }
        game += session.time();
        wall += session.wallSeconds();
    }
    if (wall > 0) state.counters["game_per_wall"] = game / wall;
}
BENCHMARK(BM_TaiyakiLevel)->Iterations(3)->Unit(benchmark::kMillisecond);

// The cut as the level makes it: the cake's object cut by the vertical plane of the player's line of
// sight into two new objects with their meshes and materials.
void BM_SliceFish(benchmark::State& state) {
    df::Engine engine;
    df::GameObject* cake = df::GameObject::Create("Model21");
    cake->AddComponent<df::MeshFilter>()->SetSharedMesh(df::fish::Cake(21));
    cake->AddComponent<df::MeshRenderer>()->SetMaterials(
        {std::make_shared<df::Material>(), std::make_shared<df::Material>()});
    cake->transform().SetPosition(df::Vec3(0, 11, 1.6f));
    const df::Vec3 forward = df::QuatFromEuler(df::Vec3(32, 180, 0)) * df::Vec3(0, 0, 1);
    const df::Plane plane =
        df::SnapperBakeRules::CutPlane(df::Vec3(0, 11.5f, 1.6f), df::Vec3(0, -10, 0), forward);
    for (auto _ : state) {
        df::MeshSlicer::Result halves = df::MeshSlicer::Slice(*cake, plane);
        if (!halves) {
            state.SkipWithError("the plane missed the fish");
            break;
        }
        state.PauseTiming();
        df::DestroyImmediate(halves.head);
        df::DestroyImmediate(halves.tail);
        state.ResumeTiming();
    }
    state.counters["triangles"] = static_cast<double>(df::fish::Cake(21)->GetTriangles(0).size() / 3);
}
BENCHMARK(BM_SliceFish)->Unit(benchmark::kMicrosecond);

void BM_PaintSection(benchmark::State& state) {
    df::Resources::Add<df::Texture2D>("SnapperBakePrefab/Textures/21_0", df::FoodTextures::MakeSectionTemplate(0));
    const std::vector<df::Color> palette = {df::Color(0.96f, 0.89f, 0.72f), df::Color(0.55f, 0.23f, 0.2f),
                                            df::Color(0.35f, 0.12f, 0.1f)};
    for (auto _ : state) {
        auto painted = df::ProceduralTexture::CreateSectionTexture("Model21", 0, palette);
        benchmark::DoNotOptimize(painted);
    }
}
BENCHMARK(BM_PaintSection)->Unit(benchmark::kMicrosecond);

}  // namespace
