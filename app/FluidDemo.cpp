/*
 * Pours liquid from three emitters, one after another, through a shared outlet above a round cup,
 * then keeps ticking until the simulation reports no awake particles or a tick limit is reached.
 * Afterwards it asks each emitter for the particles it released, so the counts and mean heights
 * can be given per pour as well as in total. The solver is shared by all the emitters, while each
 * has a renderer of its own that carries its colour.
 */
#include "app/FluidDemo.h"

#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/CupCollider.h"

namespace df {
namespace {

constexpr int kPours = 3;
constexpr int kParticlesPerPour = 280;
constexpr float kCupInnerRadius = 0.25f;
constexpr float kCupDepth = 0.5f;

// The test uses world coordinates and takes the cup's floor centre as the origin, since nothing
// here moves the cup. If the cup is ever placed elsewhere, this must follow it. The bounds are
// inclusive: a height of 0.5 still counts.
bool InsideCup(const Vec3& p) {
    return glm::length(Vec2(p.x, p.z)) <= kCupInnerRadius && p.y >= 0.0f && p.y <= kCupDepth;
}

}  // namespace

int RunFluidDemo() {
    Engine engine;
    auto* solver = GameObject::Create("FluidSolver")->AddComponent<FluidSolver>();
    GameObject* cup = GameObject::Create("Cup");
    cup->AddComponent<CupCollider>()->Set(CupCollider::Form::Round, {2 * kCupInnerRadius, 0, 2 * kCupInnerRadius},
                                         kCupDepth, 0.05f);
    cup->AddComponent<FluidCollider>();
    GameObject* outlet = GameObject::Create("EmitterOutlet");
    outlet->transform().SetPosition({0.0f, 0.9f, 0.0f});
    outlet->transform().SetEulerAngles({90.0f, 0.0f, 0.0f});  // pours straight down

    const Color colours[kPours] = {{1.0f, 0.70f, 0.78f, 1.0f}, {0.55f, 0.85f, 0.45f, 1.0f}, {0.45f, 0.30f, 0.20f, 1.0f}};
    std::vector<FluidEmitter*> emitters;
    for (int i = 0; i < kPours; ++i) {
        GameObject* go = GameObject::Create("Emitter(Clone)", &outlet->transform());
        // Every emitter is built inactive, so the pour loop below decides when each one starts.
        go->SetActive(false);
        auto* emitter = go->AddComponent<FluidEmitter>();
        emitter->particleCount = kParticlesPerPour;
        emitter->diskRadius = 0.06f;
        emitter->SetSolver(solver);
        go->AddComponent<FluidParticleRenderer>()->particleColor = colours[i];
        emitters.push_back(emitter);
    }

    // Each pour runs until its emitter is empty, then the next one starts over the same spot.
    for (int i = 0; i < kPours; ++i) {
        emitters[i]->gameObject()->SetActive(true);
        emitters[i]->speed = 2.0f;
        while (emitters[i]->emittedCount() < kParticlesPerPour) engine.Tick(false);
        emitters[i]->speed = 0.0f;
        std::printf("t=%.2f  pour %d done: %d particles\n", Time::unscaledTime(), i + 1, emitters[i]->emittedCount());
    }
    // 900 ticks, fifteen seconds at 60 ticks a second, so a liquid that never rests cannot keep
    // the run going.
    const int maxTicks = 60 * 15;
    int ticks = 0;
    while (solver->simulation().AwakeCount() > 0 && ticks < maxTicks) {
        engine.Tick(false);
        ++ticks;
    }
    // Asks the simulation again rather than looking at the tick count, so particles that come to
    // rest on the very last tick still count as settled.
    const bool settled = solver->simulation().AwakeCount() == 0;
    std::printf("t=%.2f  %s\n", Time::unscaledTime(), settled ? "settled: every particle at rest" : "still moving after 15 s");

    int inside = 0, total = 0;
    for (int i = 0; i < kPours; ++i) {
        int in = 0, count = 0;
        float height = 0.0f;
        for (int p : emitters[i]->particleIndices()) {
            if (!solver->IsParticleActive(p)) continue;
            const Vec3 at = solver->simulation().Position(p);
            ++count;
            in += InsideCup(at) ? 1 : 0;
            height += at.y;
        }
        std::printf("pour %d: %d of %d inside, mean height %.3f\n", i + 1, in, count, count ? height / count : 0.0f);
        inside += in;
        total += count;
    }
    std::printf("inside the cup: %d of %d particles (%.1f%%)\n", inside, total, total ? 100.0 * inside / total : 0.0);
    // Whole numbers keep the 99 % limit exact. With 840 particles the right side is 83160, so 832
    // inside (83200) passes and 831 (83100) does not.
    return inside * 100 >= total * 99 ? 0 : 1;
}

}  // namespace df
