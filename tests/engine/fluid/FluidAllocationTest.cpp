// The fluid step is the hot path of the game: once a pour is under way it must not allocate.

#include <gtest/gtest.h>

#include "engine/fluid/FluidSimulation.h"
#include "tests/engine/AllocationCounter.h"

namespace df {
namespace {

TEST(FluidAllocationTest, StepsOfAPourAllocateNothing) {
    const long start = testing::gAllocations.load();
    FluidSimulation sim;
    sim.AddCollider(Shape::MakeRoundCup(0.25f, 0.5f, 0.05f), Pose{}, 1);
    sim.AddCollider(Shape::MakeSphere(0.05f), Pose{{0.1f, 0.1f, 0.0f}, {1, 0, 0, 0}}, 2);
    const FluidActorId id = sim.AddEmitter(1000, nullptr);
    sim.SetEmitterPose(id, {{0.0f, 0.8f, 0.0f}, glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0))});
    FluidEmitterSettings e;
    e.speed = 2.0f;
    e.diskRadius = 0.08f;
    sim.SetEmitterSettings(id, e);
    // Warm up: buffers reach their working size within the first part of the pour.
    for (int i = 0; i < 60; ++i) sim.Step();
    Pose moving{{0.1f, 0.1f, 0.0f}, {1, 0, 0, 0}};
    const long before = testing::gAllocations.load();
    ASSERT_GT(before, start) << "the counter sees the set-up's allocations";
    for (int i = 0; i < 120; ++i) {
        moving.position.x = 0.1f - 0.001f * static_cast<float>(i);
        sim.SetColliderPose(1, moving);
        sim.Step();
    }
    EXPECT_GT(sim.Actor(id)->emitted, 500);
    EXPECT_EQ(testing::gAllocations.load() - before, 0);
}

}  // namespace
}  // namespace df
