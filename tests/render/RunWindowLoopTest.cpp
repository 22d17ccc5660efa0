#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gfx/GlRenderer.h"
#include "gfx/Screenshot.h"
#include "gfx/Window.h"
#include "gfx/WindowLoop.h"

namespace df {
namespace {

class CountUpdates : public Component {
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

TEST(RunWindowLoop, RunsTicksByWallTimeAndRendersOnlyTheLastOfEachFrame) {
    // The hidden window of the offscreen pictures: opening and closing GL windows in a test run
    // would only show the driver's own leaks at exit.
    Window* window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no offscreen window and GL context";
    GlRenderer* renderer = OffscreenRenderer();

    Engine engine;
    auto* counter = GameObject::Create("Counter")->AddComponent<CountUpdates>();
    int renders = 0;
    std::int64_t lastRenderedTick = -1;
    bool renderedTwiceInATick = false;
    engine.AddHook(FrameStage::Render, [&](float) {
        renderedTwiceInATick |= engine.frameCount() == lastRenderedTick;
        lastRenderedTick = engine.frameCount();
        ++renders;
    });
    WindowLoopOptions loop;
    loop.maxSeconds = 0.4;
    const WindowLoopResult result = RunWindowLoop(engine, *window, *renderer, loop);

    EXPECT_GT(result.frames, 0);
    EXPECT_EQ(renders, result.frames);
    EXPECT_FALSE(renderedTwiceInATick);
    EXPECT_EQ(counter->updates, result.ticks);
    EXPECT_GE(result.ticks, result.frames);
    EXPECT_LE(result.ticks, 4 * result.frames);
    // What the loop ran plus what it dropped is the wall time, short of less than a tick.
    const double accounted = static_cast<double>(result.ticks + result.droppedTicks) / 60.0;
    EXPECT_LE(accounted, result.seconds + 1e-6);
    EXPECT_GT(accounted, result.seconds - 1.0 / 60.0);
    EXPECT_EQ(engine.frameCount(), result.ticks);
}

// Each drawn frame is reported once, in order, with times that add up; with four samples the frames
// still reach the window (the hidden one here) through the resolve.
TEST(RunWindowLoop, ReportsEveryDrawnFrameWithItsTimes) {
    Window* window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no offscreen window and GL context";
    GlRenderer* renderer = OffscreenRenderer();
    for (int samples : {1, 4}) {
        Engine engine;
        std::vector<FrameReport> reports;
        WindowLoopOptions loop;
        loop.maxSeconds = 0.3;
        loop.samples = samples;
        loop.afterFrame = [&](const FrameReport& r) { reports.push_back(r); };
        const WindowLoopResult result = RunWindowLoop(engine, *window, *renderer, loop);
        ASSERT_FALSE(reports.empty()) << samples << " samples";
        ASSERT_EQ(static_cast<long long>(reports.size()), result.frames) << samples << " samples";
        for (std::size_t i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(reports[i].frame, static_cast<long long>(i) + 1);
            EXPECT_GT(reports[i].renderSeconds, 0.0);
            EXPECT_GE(reports[i].frameSeconds, reports[i].renderSeconds);
            if (i > 0) {
                EXPECT_GE(reports[i].wallSeconds, reports[i - 1].wallSeconds);
            }
        }
        EXPECT_LE(reports.back().wallSeconds, result.seconds + 0.1);
    }
}

}  // namespace
}  // namespace df
