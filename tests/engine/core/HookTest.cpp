// The stage hooks run every tick: a pass over them must be safe when hooks add or remove hooks, and it
// must not allocate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/AllocationCounter.h"

namespace df {
namespace {

TEST(HookTest, HooksAddedDuringAPassWaitAndHooksRemovedDuringItDoNotRun) {
    Engine engine;
    std::vector<std::string> ran;
    int doomed = 0;
    int self = 0;
    // The first hook adds many hooks before it reads its own capture: the running hook must not be
    // moved while the list grows.
    engine.AddHook(FrameStage::Input, [&, name = std::string("first")](float) {
        if (engine.frameCount() == 1) {
            for (int i = 0; i < 100; ++i)
                engine.AddHook(FrameStage::Input,
                               [&ran, i](float) { ran.push_back("late" + std::to_string(i)); });
        }
        ran.push_back(name);
    });
    engine.AddHook(FrameStage::Input, [&](float) {
        ran.push_back("remover");
        if (engine.frameCount() == 1) engine.RemoveHook(doomed);
    });
    doomed = engine.AddHook(FrameStage::Input, [&](float) { ran.push_back("doomed"); });
    self = engine.AddHook(FrameStage::Input, [&](float) {
        ran.push_back("once");
        engine.RemoveHook(self);
    });

    engine.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "remover", "once"}));
    ran.clear();
    engine.Tick();
    ASSERT_EQ(ran.size(), 102u);
    EXPECT_EQ(ran[0], "first");
    EXPECT_EQ(ran[1], "remover");
    EXPECT_EQ(ran[2], "late0");
    EXPECT_EQ(ran[101], "late99");
}

TEST(HookTest, TicksWithHooksAllocateNothing) {
    Engine engine;
    int calls = 0;
    for (FrameStage stage :
         {FrameStage::Input, FrameStage::Physics, FrameStage::Animation, FrameStage::Render})
        engine.AddHook(stage, [&calls](float) { ++calls; });
    engine.RunTicks(3);  // warm-up: the engine's lists reach their working size
    const long before = testing::gAllocations.load();
    engine.RunTicks(60);
    EXPECT_EQ(testing::gAllocations.load() - before, 0);
    EXPECT_EQ(calls, 4 * 63) << "every hook ran every tick";
}

}  // namespace
}  // namespace df
