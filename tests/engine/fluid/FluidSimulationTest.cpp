#include "engine/fluid/FluidSimulation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace df {
namespace {

Pose At(float x, float y, float z) { return Pose{{x, y, z}, {1.0f, 0.0f, 0.0f, 0.0f}}; }

Pose PouringDown(float x, float y, float z) {
    Pose p = At(x, y, z);
    p.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));  // +Z turned to -Y
    return p;
}

// A closed box: the cup's walls and floor, plus a lid.
Shape ClosedBox(float halfX, float halfZ, float depth, float wall) {
    std::vector<OrientedBox> parts = *Shape::MakeBoxCup(halfX, halfZ, depth, wall).parts;
    parts.push_back({{0.0f, depth + wall * 0.5f, 0.0f}, {}, {halfX + wall, wall * 0.5f, halfZ + wall}});
    return Shape::MakeContainer(std::move(parts));
}

int CountInside(const FluidSimulation& solver, const FluidActor& actor, const Aabb& inside) {
    int n = 0;
    for (int i = 0; i < actor.emitted; ++i) {
        const int p = actor.particleIndices[i];
        if (solver.IsParticleActive(p) && inside.Contains(solver.Position(p))) ++n;
    }
    return n;
}

int CountActive(const FluidSimulation& solver, const FluidActor& actor) {
    int n = 0;
    for (int p : actor.particleIndices) n += solver.IsParticleActive(p) ? 1 : 0;
    return n;
}

void Simulate(FluidSimulation& solver, float seconds) {
    const int steps = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < steps; ++i) solver.Step();
}

TEST(FluidSimulationTest, PourIntoClosedContainerStaysInside) {
    FluidSimulation solver;
    solver.AddCollider(ClosedBox(0.2f, 0.15f, 0.6f, 0.1f), At(0, 0, 0), 1);
    const FluidActorId id = solver.AddEmitter(280, nullptr);
    solver.SetEmitterPose(id, PouringDown(0.0f, 0.5f, 0.0f));
    FluidEmitterSettings emitter;
    emitter.speed = 2.0f;
    emitter.diskRadius = 0.06f;
    solver.SetEmitterSettings(id, emitter);
    const Aabb inside{{-0.2f, 0.0f, -0.15f}, {0.2f, 0.6f, 0.15f}};

    Simulate(solver, 3.0f);
    const FluidActor& actor = *solver.Actor(id);
    ASSERT_EQ(actor.emitted, 280);
    const int active = CountActive(solver, actor);
    EXPECT_GE(CountInside(solver, actor, inside) * 100, active * 99);
    for (int second = 0; second < 10; ++second) {
        Simulate(solver, 1.0f);
        EXPECT_GE(CountInside(solver, actor, inside) * 100, active * 99) << "after " << 4 + second << " s";
    }
    EXPECT_EQ(solver.AwakeCount(), 0) << "a settled pour sleeps";
}

}  // namespace
}  // namespace df
