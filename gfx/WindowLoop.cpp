#include "gfx/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "gfx/GlRenderer.h"
#include "gfx/MultisampleTarget.h"
#include "gfx/TickPacer.h"
#include "gfx/Window.h"

namespace df {
namespace {

// How long one sleep of a paused loop lasts at most; it wakes at once for an event.
constexpr int kPausedWaitMs = 250;

}  // namespace

WindowLoopResult RunWindowLoop(Engine& engine, Window& window, GlRenderer& renderer,
                               const WindowLoopOptions& options) {
    // Drawing happens inside the tick's render stage, so end-of-frame routines and destroys see a
    // frame that was drawn with the objects still in place.
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double renderSeconds = 0;
    MultisampleTarget smooth;
    const int hook = engine.AddHook(FrameStage::Render, [&](float) {
        const Uint64 begin = SDL_GetPerformanceCounter();
        if (smooth.Ensure(window.width(), window.height(), options.samples)) {
            renderer.Render(window.width(), window.height(), smooth.framebuffer());
            smooth.ResolveInto(0);
        } else {
            renderer.Render(window.width(), window.height());
        }
        renderSeconds = static_cast<double>(SDL_GetPerformanceCounter() - begin) / frequency;
    });
    window.MakeCurrent();
    WindowLoopResult result;
    TickPacer pacer;
    auto secondsBetween = [&](Uint64 from, Uint64 to) { return static_cast<double>(to - from) / frequency; };
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    Uint64 lastInput = start, lastFrame = start;
    long long inputSeen = window.inputEvents();
    bool paused = false;
    while (window.PollEvents(engine.input())) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = secondsBetween(start, now);
        if (options.maxSeconds > 0 && elapsed >= options.maxSeconds) break;
        // Wall time the pacer has been told about, or has been told to skip.
        result.seconds = elapsed;
        if (!window.active()) {
            if (!paused) {
                paused = true;
                ++result.pauses;
                if (options.onPause) options.onPause(true);
            }
            // Long sleeps: only an event (focus back, close, a signal) has anything to do here.
            window.WaitForEvent(kPausedWaitMs, engine.input());
            ++result.waits;
            const Uint64 woke = SDL_GetPerformanceCounter();
            result.pausedSeconds += secondsBetween(now, woke);
            last = woke;  // time away is not played, nor counted as dropped
            continue;
        }
        if (paused) {
            paused = false;
            pacer.Reset();
            lastInput = now;  // coming back is the player's doing
            if (options.onPause) options.onPause(false);
        }
        if (window.inputEvents() != inputSeen) {
            inputSeen = window.inputEvents();
            lastInput = now;
        }
        const bool idle = options.idleAfterSeconds > 0 && secondsBetween(lastInput, now) >= options.idleAfterSeconds;
        if (idle) {
            // Never so few frames that a frame would owe more ticks than it may run.
            const int rate = std::max(options.idleFramesPerSecond, 60 / TickPacer::kMaxTicksPerFrame);
            const double untilFrame = 1.0 / rate - secondsBetween(lastFrame, now);
            if (untilFrame > 0) {
                // The pacer is not told yet: the next frame runs the ticks of the whole gap.
                window.WaitForEvent(static_cast<int>(std::ceil(untilFrame * 1000.0)), engine.input());
                ++result.waits;
                continue;
            }
        }
        const int ticks = pacer.Advance(secondsBetween(last, now));
        last = now;
        if (ticks == 0) {
            // Asleep until the next tick is due (rounded up: a sleep of 0 ms would spin), unless the
            // player does something first.
            window.WaitForEvent(static_cast<int>(std::ceil(pacer.SecondsToNextTick() * 1000.0)), engine.input());
            ++result.waits;
            continue;
        }
        if (options.beforeTicks) options.beforeTicks();
        renderSeconds = 0;
        for (int i = 0; i < ticks; ++i) engine.Tick(i == ticks - 1);
        window.Present();
        result.ticks += ticks;
        ++result.frames;
        if (idle) ++result.idleFrames;
        lastFrame = now;
        if (options.afterFrame) {
            const Uint64 end = SDL_GetPerformanceCounter();
            FrameReport report;
            report.frame = result.frames;
            report.wallSeconds = secondsBetween(start, end);
            report.frameSeconds = secondsBetween(now, end);
            report.renderSeconds = renderSeconds;
            options.afterFrame(report);
        }
    }
    if (paused && options.onPause) options.onPause(false);
    result.droppedTicks = pacer.droppedTicks();
    engine.RemoveHook(hook);
    return result;
}

}  // namespace df
