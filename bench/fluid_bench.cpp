// Fluid solver cost per 1/60 s step. A pour fills a mould-sized box and settles; the box's floor and
// the pour's disk grow with the particle count, so every count fills to the same depth in the same
// time and the cost per step should grow in proportion to the count. Every benchmark reports
// particles_per_ms (the particle count over the time of one step) and neighbours_dropped (pairs left
// out of full neighbour lists, per step).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>

#include "engine/fluid/FluidSimulation.h"

namespace {

using df::FluidSimulation;

constexpr int kPourSteps = 180;    // 3 s of pouring
constexpr int kSettleSteps = 120;  // then 2 s to settle

// The step time is taken here as well as by the library, whose rate counters read per second. It is the
// thread's CPU time, like the library's CPU column, so other work on a shared machine does not count.
class StepClock {
public:
    void Start() { begin_ = Now(); }
    void Stop() { ms_ += Now() - begin_; }
    double ms() const { return ms_; }

private:
    static double Now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
    }
    double begin_ = 0.0;
    double ms_ = 0.0;
};

void ReportFluid(benchmark::State& state, int count, const StepClock& clock, std::uint64_t dropped) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["particles"] = count;
    state.counters["particles_per_ms"] = clock.ms() > 0.0 ? static_cast<double>(count) * steps / clock.ms() : 0.0;
    state.counters["neighbours_dropped"] = steps > 0.0 ? static_cast<double>(dropped) / steps : 0.0;
}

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

// Steps whole cycles of `make`, each `cycle` steps long, and reports the mean step.
template <class Make>
void Cycles(benchmark::State& state, int count, int cycle, Make make) {
    Pour pour = make(count);
    int step = 0;
    std::uint64_t dropped = 0;
    StepClock clock;
    for (auto _ : state) {
        clock.Start();
        pour.sim->Step();
        clock.Stop();
        if (++step == cycle) {
            state.PauseTiming();
            dropped += pour.sim->DroppedNeighbours();
            pour = make(count);
            step = 0;
            state.ResumeTiming();
        }
    }
    ReportFluid(state, count, clock, dropped + pour.sim->DroppedNeighbours());
}

// Mean cost of a step over the whole pour and settle.
void BM_FluidPourAndSettle(benchmark::State& state) {
    Cycles(state, static_cast<int>(state.range(0)), kPourSteps + kSettleSteps, MakePour);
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
    Cycles(state, static_cast<int>(state.range(0)), kPourSteps + kSettleSteps, MakeMoulds);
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
    auto halfPoured = [](int count) {
        Pour pour = MakePour(count);
        for (int i = 0; i < 90; ++i) pour.sim->Step();
        return pour;
    };
    const int count = static_cast<int>(state.range(0));
    Pour pour = halfPoured(count);
    int step = 90;
    std::uint64_t start = pour.sim->DroppedNeighbours(), dropped = 0;
    StepClock clock;
    for (auto _ : state) {
        clock.Start();
        pour.sim->Step();
        clock.Stop();
        if (++step == kPourSteps) {
            state.PauseTiming();
            dropped += pour.sim->DroppedNeighbours() - start;
            pour = halfPoured(count);
            start = pour.sim->DroppedNeighbours();
            step = 90;
            state.ResumeTiming();
        }
    }
    ReportFluid(state, count, clock, dropped + pour.sim->DroppedNeighbours() - start);
}
BENCHMARK(BM_FluidWhilePouring)->Arg(2000)->Unit(benchmark::kMillisecond);

// A settled pool: what a finished pour costs while the level goes on.
void BM_FluidSettled(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Pour pour = MakePour(count);
    for (int i = 0; i < kPourSteps + kSettleSteps; ++i) pour.sim->Step();
    const std::uint64_t start = pour.sim->DroppedNeighbours();
    StepClock clock;
    for (auto _ : state) {
        clock.Start();
        pour.sim->Step();
        clock.Stop();
    }
    ReportFluid(state, count, clock, pour.sim->DroppedNeighbours() - start);
    state.counters["awake"] = pour.sim->AwakeCount();
}
BENCHMARK(BM_FluidSettled)->Arg(2000)->Unit(benchmark::kMillisecond);

// Like for like with other particle fluids: every particle awake. A block at rest spacing fills the
// pour cup of the same count to its fill depth, sleeping is off, and 60 steps let it find its rest
// before timing starts.
// A block of `count` particles at rest spacing in its own cup at `origin`.
void AddAwakeBlock(FluidSimulation& sim, int count, const glm::vec3& origin) {
    const float r = sim.committedSettings().particleRadius;
    const float spacing = 2.0f * r;
    const float volume = static_cast<float>(count) * spacing * spacing * spacing;
    const float half = 0.5f * std::sqrt(volume / 0.25f);
    sim.AddCollider(df::Shape::MakeBoxCup(half, half, 0.5f, 0.05f), df::Pose{origin, {1, 0, 0, 0}}, 1);
    const df::FluidActorId actor = sim.AddEmitter(count, nullptr);
    const int across = std::max(1, static_cast<int>(2.0f * half / spacing));
    for (int i = 0; i < count; ++i) {
        const int column = i % (across * across), layer = i / (across * across);
        const glm::vec3 at{-half + r + spacing * static_cast<float>(column % across),
                           r + spacing * static_cast<float>(layer),
                           -half + r + spacing * static_cast<float>(column / across)};
        sim.PlaceParticle(actor, origin + at);
    }
}

std::unique_ptr<FluidSimulation> MakeSleeplessSimulation() {
    df::FluidSolverSettings settings;
    settings.sleepSpeed = 0.0f;
    settings.sleepDelay = 1e9f;
    return std::make_unique<FluidSimulation>(settings);
}

std::unique_ptr<FluidSimulation> MakeAwakeBlock(int count) {
    auto sim = MakeSleeplessSimulation();
    AddAwakeBlock(*sim, count, glm::vec3(0.0f));
    for (int i = 0; i < 60; ++i) sim->Step();
    return sim;
}

void BM_FluidAllAwake(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto sim = MakeAwakeBlock(count);
    if (sim->ActiveCount() != count || sim->AwakeCount() != count) {
        state.SkipWithError("the block is not all placed and awake");
        return;
    }
    const std::uint64_t start = sim->DroppedNeighbours();
    StepClock clock;
    for (auto _ : state) {
        clock.Start();
        sim->Step();
        clock.Stop();
    }
    if (sim->AwakeCount() != count) state.SkipWithError("particles fell asleep: not every particle was solved");
    ReportFluid(state, count, clock, sim->DroppedNeighbours() - start);
}
BENCHMARK(BM_FluidAllAwake)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// Count/1000 awake blocks of 1000, each in its own cup, one behind the other along z (the slowest part
// of the cell order): every particle has the same neighbourhood, walls and neighbours as near in slot
// order as in a single block, but the data grow, and so do the colliders: the cups' zones, widened by
// what a particle may travel in a substep, reach the next cups, so read against BM_FluidAllAwake/1000
// what this loses is the size of the data and the colliders near each particle together.
void BM_FluidAwakeBlocksInARow(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto sim = MakeSleeplessSimulation();
    const float r = sim->committedSettings().particleRadius;
    const float width = std::sqrt(1000.0f * 8.0f * r * r * r / 0.25f) + 0.3f;  // a cup and a gap
    for (int b = 0; b < count / 1000; ++b) AddAwakeBlock(*sim, 1000, {0.0f, 0.0f, width * static_cast<float>(b)});
    for (int i = 0; i < 60; ++i) sim->Step();
    if (sim->ActiveCount() != count || sim->AwakeCount() != count) {
        state.SkipWithError("the blocks are not all placed and awake");
        return;
    }
    const std::uint64_t start = sim->DroppedNeighbours();
    StepClock clock;
    for (auto _ : state) {
        clock.Start();
        sim->Step();
        clock.Stop();
    }
    ReportFluid(state, count, clock, sim->DroppedNeighbours() - start);
}
BENCHMARK(BM_FluidAwakeBlocksInARow)->Arg(1000)->Arg(8000)->Unit(benchmark::kMillisecond);

}  // namespace
