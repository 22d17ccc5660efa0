/*
 * Times the engine's per-tick work in two ways: the tween update called by itself, and a whole
 * tick over components with a trivial hook.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace df {
namespace {

// 10,000 running tweens advanced by one tick.
void BM_TenThousandTweens(benchmark::State& state) {
    Engine engine;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 10000; ++i) {
        GameObject* go = GameObject::Create("Piece");
        // At 1e6 seconds long, no tween finishes while the loop runs, so each iteration advances
        // the full set.
        DOLocalMove(go->transform(), {1, 2, 3}, 1e6f).SetEase(Ease::OutCubic);
    }
    engine.Tick();
    for (auto _ : state) engine.tweens().Update(Time::kTickSeconds, Time::kTickSeconds);
    state.counters["tweens"] = static_cast<double>(engine.tweens().count());
}
BENCHMARK(BM_TenThousandTweens)->Unit(benchmark::kMillisecond);

class Spinner : public Component {
public:
    void Update() override { angle += Time::deltaTime() * 90.0f; }
    float angle = 0;
};

// A whole tick with 1,000 objects that each have an update hook.
void BM_ThousandUpdates(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) GameObject::Create("Spinner")->AddComponent<Spinner>();
    // One tick before the loop keeps first-tick work out of the measured time.
    engine.Tick();
    for (auto _ : state) engine.Tick();
}
BENCHMARK(BM_ThousandUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace df
