// Fluid solver cost per 1/60 s step. A pour fills a mould-sized box and settles; the box's floor and
// the pour's disk grow with the particle count, so every count fills to the same depth in the same
// time and the cost per step should grow in proportion to the count.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/fluid/FluidSimulation.h"

namespace {

using df::FluidSimulation;

constexpr int kPourSteps = 180;    // 3 s of pouring
constexpr int kSettleSteps = 120;  // then 2 s to settle

struct Pour {
    std::unique_ptr<FluidSimulation> sim;
    df::FluidActorId actor = 0;
};

Pour MakePour(int count) {
    Pour p;
    p.sim = std::make_unique<FluidSimulation>();
    const float r = p.sim->committedSettings().particleRadius;
    const float volume = static_cast<float>(count) * 8.0f * r * r * r;
    const float depth = 0.25f;  // fill depth
    const float half = 0.5f * std::sqrt(volume / depth);
    p.sim->AddCollider(df::Shape::MakeBoxCup(half, half, 0.5f, 0.05f), df::Pose{}, 1);
    p.actor = p.sim->AddEmitter(count, nullptr);
    df::Pose nozzle{{0.0f, 0.6f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))};
    p.sim->SetEmitterPose(p.actor, nozzle);
    // Emitted volume per second = speed * disk area: the whole count in about 2.5 s.
    df::FluidEmitterSettings e;
    e.speed = 2.0f;
    e.diskRadius = std::sqrt(volume / 2.5f / e.speed / 3.14159265f) + r;
    p.sim->SetEmitterSettings(p.actor, e);
    return p;
}

// Mean cost of a step over the whole pour and settle.
void BM_FluidPourAndSettle(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Pour pour = MakePour(count);
    int step = 0;
    for (auto _ : state) {
        pour.sim->Step();
        if (++step == kPourSteps + kSettleSteps) {
            state.PauseTiming();
            pour = MakePour(count);
            step = 0;
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = count;
}
// Whole cycles only, so every count is averaged over the same pour and settle.
BENCHMARK(BM_FluidPourAndSettle)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(3 * (kPourSteps + kSettleSteps))
    ->Unit(benchmark::kMillisecond);

// Count/1000 moulds side by side, each filled by its own pour of 1000: the same physics per particle at
// every count, so this isolates how the solver itself scales.
Pour MakeMoulds(int count) {
    Pour p;
    p.sim = std::make_unique<FluidSimulation>();
    const int moulds = count / 1000;
    for (int m = 0; m < moulds; ++m) {
        const float x = 1.0f * static_cast<float>(m);
        p.sim->AddCollider(df::Shape::MakeBoxCup(0.2f, 0.2f, 0.5f, 0.05f), df::Pose{{x, 0, 0}, {1, 0, 0, 0}}, 1);
        const auto actor = p.sim->AddEmitter(1000, nullptr);
        p.sim->SetEmitterPose(actor, {{x, 0.6f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))});
        df::FluidEmitterSettings e;
        e.speed = 2.0f;
        e.diskRadius = 0.1f;
        p.sim->SetEmitterSettings(actor, e);
    }
    return p;
}

void BM_FluidMoulds(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Pour pour = MakeMoulds(count);
    int step = 0;
    for (auto _ : state) {
        pour.sim->Step();
        if (++step == kPourSteps + kSettleSteps) {
            state.PauseTiming();
            pour = MakeMoulds(count);
            step = 0;
            state.ResumeTiming();
        }
    }
    state.counters["particles"] = count;
}
BENCHMARK(BM_FluidMoulds)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Iterations(3 * (kPourSteps + kSettleSteps))
    ->Unit(benchmark::kMillisecond);

// A step while the pour is still coming in and the pool is moving: the busiest part.
void BM_FluidWhilePouring(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Pour pour = MakePour(count);
    for (int i = 0; i < 90; ++i) pour.sim->Step();
    int step = 90;
    for (auto _ : state) {
        pour.sim->Step();
        if (++step == kPourSteps) {
            state.PauseTiming();
            pour = MakePour(count);
            for (int i = 0; i < 90; ++i) pour.sim->Step();
            step = 90;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FluidWhilePouring)->Arg(2000)->Unit(benchmark::kMillisecond);

// A settled pool: what a finished pour costs while the level goes on.
void BM_FluidSettled(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Pour pour = MakePour(count);
    for (int i = 0; i < kPourSteps + kSettleSteps; ++i) pour.sim->Step();
    for (auto _ : state) pour.sim->Step();
    state.counters["awake"] = pour.sim->AwakeCount();
}
BENCHMARK(BM_FluidSettled)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
