#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "content/level/LevelScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/data/DataCenter.h"
#include "game/data/GameData.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/VoskCurvedLine3D.h"

namespace df {
namespace {

// The cone's cream: three narrowing turns of five waypoints each (radii 1, 0.64, 0.28), as the spiral lays
// them out with its default settings.
VoskCurvedLine3D* ConeCream(int frequency, int profileEntries) {
    GameObject* obj = GameObject::Create("ConeCream");
    auto* tube = obj->AddComponent<VoskCurvedLine3D>();
    tube->frequency = frequency;
    tube->points.clear();
    for (int i = 0; i < profileEntries; ++i) tube->points.emplace_back(0, i % 2 ? 0.08f : 0.1f, 0);
    tube->spiralAngleDelta = 3.0f;
    tube->supportVertexColor = true;
    tube->SetDyeColor(Color(1, 0.8f, 0.9f), 0.0f);
    tube->SetDyeColor(Color(0.5f, 0.3f, 0.2f), 4.0f);
    const int perTurn = 5;
    const float radii[] = {1.0f, 0.64f, 0.28f};
    for (int turn = 0; turn < 3; ++turn) {
        for (int j = 0; j < perTurn; ++j) {
            const float a = 2.0f * 3.14159265f / perTurn * static_cast<float>(j);
            GameObject* wp = GameObject::Create("Waypoint");
            wp->transform().SetPosition(
                Vec3(radii[turn] * std::sin(a), 0.4f * turn + 0.08f * j, radii[turn] * std::cos(a)));
            tube->paths.emplace_back(wp);
        }
    }
    return tube;
}

// A full rebuild (smoothing and mesh), as when a taste colour is added.
void BM_ConeTubeRefresh(benchmark::State& state) {
    Engine engine;
    VoskCurvedLine3D* tube = ConeCream(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    tube->Refresh();
    for (auto _ : state) {
        tube->Refresh();
        benchmark::DoNotOptimize(tube->mesh->sharedMesh()->vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(tube->mesh->sharedMesh()->vertices.size());
}
BENCHMARK(BM_ConeTubeRefresh)->Args({10, 1})->Args({8, 2})->Unit(benchmark::kMicrosecond);

// The tube growing along the fixed spiral while ice is squeezed: one refresh per step of max_length.
void BM_ConeTubeGrowing(benchmark::State& state) {
    Engine engine;
    VoskCurvedLine3D* tube = ConeCream(10, 1);
    tube->Refresh();
    const float total = tube->TotalDistance();
    float grown = 0.02f;
    for (auto _ : state) {
        grown += total / 300.0f;
        if (grown > total) grown = 0.02f;
        tube->max_length = grown;
        tube->Refresh();
        benchmark::DoNotOptimize(tube->mesh->sharedMesh()->vertices.data());
    }
}
BENCHMARK(BM_ConeTubeGrowing)->Unit(benchmark::kMicrosecond);


// The growth step of the piping phase, every tick.
class SqueezeEveryTick : public Component {
  public:
    McEmitterSetting* machine = nullptr;
    void Update() override { machine->FollowCream(); }
};

// The shipped level cream, as a cone level pipes it: each shipped curve laid out by the cream's template,
// the one of most smoothed path points kept, and one tick of flow per iteration (the machine's growth step: the tube's length
// from the seconds squeezed, a full path and mesh rebuild), starting over when the spiral is full.
void BM_ShippedConeGrowingTick(benchmark::State& state) {
    Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
    DataCenter dc;
    if (!dc.Load()) {
        state.SkipWithError("the shipped game data did not load");
        return;
    }
    Engine engine;
    McEmitterSetting* longest = nullptr;
    float longestDistance = 0.0f;
    for (const auto& curve : dc.gd->coneIceCreamCurves) {
        GameObject* cream = GameObject::Create("coneIceCreamGo");
        GameObject* machine = GameObject::Create("mcEmitterMachine");
        BuildConeCream(*cream, *machine);
        auto* dispenser = machine->GetComponent<McEmitterSetting>();
        dispenser->spiralCream->SetRadius(curve.curveDatas);
        dispenser->spiralCream->GetCurvedLine()->max_length = 0.0f;
        dispenser->spiralCream->GetCurvedLine()->Refresh();
        // Every spiral is fitted to the same length: the one of most path points costs most.
        const auto points = static_cast<float>(dispenser->spiralCream->GetCurvedLine()->GetCurvedPath().size());
        if (points > longestDistance) {
            longestDistance = points;
            longest = dispenser;
        }
    }
    if (!longest) {
        state.SkipWithError("no cone curve in the shipped data");
        return;
    }
    longest->InitDuration({2.0f, 2.5f, 2.0f});
    VoskCurvedLine3D* tube = longest->spiralCream->GetCurvedLine();
    auto* squeeze = GameObject::Create("finger")->AddComponent<SqueezeEveryTick>();
    squeeze->machine = longest;
    std::size_t vertices = 0;
    int ticks = 0;
    for (auto _ : state) {
        if (longest->IsEndCream()) longest->timer = 0.0f;
        engine.RunTicks(1);  // one 1/60 s tick of the engine, the growth step in it
        vertices += tube->mesh->sharedMesh()->vertices.size();
        ++ticks;
    }
    state.counters["mean_vertices"] = ticks ? static_cast<double>(vertices) / ticks : 0.0;
    tube->max_length = 0.0f;
    tube->Refresh();
    state.counters["control_points"] = static_cast<double>(tube->paths.size());
    state.counters["full_vertices"] = static_cast<double>(tube->mesh->sharedMesh()->vertices.size());
}
BENCHMARK(BM_ShippedConeGrowingTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace df
