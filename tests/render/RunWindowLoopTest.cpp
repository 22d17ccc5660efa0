#include <SDL.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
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

void PushWindowEvent(Window& window, Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = SDL_GetWindowID(window.handle());
    SDL_PushEvent(&e);
}

double ThreadCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The player switches away (focus lost, minimised or hidden) after a few frames and comes back half a
// second later: in between no tick runs and nothing is drawn, the loop sleeps instead of spinning, and
// play goes on afterwards without catching up on the time away.
TEST(RunWindowLoop, PausesWhileThePlayerIsAwayAndGoesOnAfterwards) {
    Window* window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no offscreen window and GL context";
    GlRenderer* renderer = OffscreenRenderer();
    struct Case {
        Uint8 away, back;
        const char* what;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED, "focus"},
                          {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, "minimised"},
                          {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN, "hidden"}};
    for (const Case& c : cases) {
        Engine engine;
        std::thread comeBack;
        struct Pause {
            bool paused;
            std::int64_t tick;
            double cpu;
        };
        std::vector<Pause> pauses;
        WindowLoopOptions loop;
        loop.maxSeconds = 1.5;
        loop.afterFrame = [&](const FrameReport& frame) {
            if (frame.frame != 5) return;
            PushWindowEvent(*window, c.away);
            comeBack = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                PushWindowEvent(*window, c.back);
            });
        };
        loop.onPause = [&](bool paused) { pauses.push_back({paused, engine.frameCount(), ThreadCpuSeconds()}); };
        const WindowLoopResult result = RunWindowLoop(engine, *window, *renderer, loop);
        if (comeBack.joinable()) comeBack.join();

        ASSERT_EQ(pauses.size(), 2u) << c.what;
        EXPECT_TRUE(pauses[0].paused) << c.what;
        EXPECT_FALSE(pauses[1].paused) << c.what;
        EXPECT_EQ(result.pauses, 1) << c.what;
        EXPECT_EQ(pauses[1].tick, pauses[0].tick) << c.what << ": the game ran while the player was away";
        EXPECT_GT(engine.frameCount(), pauses[1].tick) << c.what << ": the game did not go on";
        EXPECT_GE(result.pausedSeconds, 0.5) << c.what;
        // Asleep, not spinning: a busy loop would burn about the whole time away.
        EXPECT_LT(pauses[1].cpu - pauses[0].cpu, 0.2) << c.what;
        // The time away is neither played nor dropped.
        const double played = static_cast<double>(result.ticks + result.droppedTicks) / 60.0;
        EXPECT_LT(played, result.seconds - result.pausedSeconds + 2.0 / 60.0) << c.what;
        EXPECT_TRUE(window->active()) << c.what;
    }
}

// Between two ticks the loop sleeps until the next one is due rather than polling.
TEST(RunWindowLoop, SleepsBetweenTicks) {
    Window* window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no offscreen window and GL context";
    Engine engine;
    WindowLoopOptions loop;
    loop.maxSeconds = 0.5;
    const WindowLoopResult result = RunWindowLoop(engine, *window, *OffscreenRenderer(), loop);
    EXPECT_GT(result.waits, 0);
    // One sleep per frame or so; a loop that polled every millisecond would wait hundreds of times.
    EXPECT_LT(result.waits, 3 * result.frames + 10);
}

// Without input for a while the loop draws at the idle rate and keeps the ticks in step with wall time;
// a mouse event brings the full rate back at once.
TEST(RunWindowLoop, DrawsFewerFramesWhileNobodyTouchesTheGame) {
    Window* window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no offscreen window and GL context";
    Engine engine;
    std::vector<double> frameTimes;
    bool moved = false;
    WindowLoopOptions loop;
    loop.maxSeconds = 1.6;
    loop.idleAfterSeconds = 0.3;
    loop.idleFramesPerSecond = 15;
    loop.afterFrame = [&](const FrameReport& frame) {
        frameTimes.push_back(frame.wallSeconds);
        if (moved || frame.wallSeconds < 1.0) return;
        moved = true;
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(window->handle());
        motion.motion.x = 10;
        motion.motion.y = 10;
        SDL_PushEvent(&motion);
    };
    const WindowLoopResult result = RunWindowLoop(engine, *window, *OffscreenRenderer(), loop);
    auto framesBetween = [&](double from, double to) {
        return std::count_if(frameTimes.begin(), frameTimes.end(), [&](double t) { return t >= from && t < to; });
    };
    EXPECT_GT(framesBetween(0.0, 0.25), 6) << "full rate before the idle time";
    EXPECT_LE(framesBetween(0.5, 1.0), 10) << "idle: about 15 frames a second";
    EXPECT_GT(framesBetween(1.05, 1.3), 6) << "full rate again after the mouse moved";
    EXPECT_GT(result.idleFrames, 0);
    // The ticks kept up with wall time while idle: four a frame, none dropped for it.
    EXPECT_GT(static_cast<double>(result.ticks) / 60.0, result.seconds - 0.15);
    EXPECT_EQ(engine.frameCount(), result.ticks);
}

// Closing the window ends the loop, as SIGINT and SIGTERM do (SDL turns them into a quit event).
TEST(RunWindowLoop, EndsWhenTheWindowIsClosedOrTheGameAskedToQuit) {
    Window* window = OffscreenWindow();
    ASSERT_NE(window, nullptr) << "no offscreen window and GL context";
    for (bool viaQuit : {false, true}) {
        Engine engine;
        WindowLoopOptions loop;
        loop.maxSeconds = 5;
        loop.afterFrame = [&](const FrameReport& frame) {
            if (frame.frame != 3) return;
            if (viaQuit) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            } else {
                PushWindowEvent(*window, SDL_WINDOWEVENT_CLOSE);
            }
        };
        const WindowLoopResult result = RunWindowLoop(engine, *window, *OffscreenRenderer(), loop);
        EXPECT_EQ(result.frames, 3) << (viaQuit ? "quit" : "close");
        EXPECT_LT(result.seconds, 4.0);
    }
}

}  // namespace
}  // namespace df
