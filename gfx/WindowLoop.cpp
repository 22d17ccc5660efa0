#include "gfx/WindowLoop.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "gfx/GlRenderer.h"
#include "gfx/MultisampleTarget.h"
#include "gfx/TickPacer.h"
#include "gfx/Window.h"

namespace df {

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
    const Uint64 start = SDL_GetPerformanceCounter();
    Uint64 last = start;
    while (window.PollEvents(engine.input())) {
        const Uint64 now = SDL_GetPerformanceCounter();
        if (options.maxSeconds > 0 && static_cast<double>(now - start) / frequency >= options.maxSeconds)
            break;
        const int ticks = pacer.Advance(static_cast<double>(now - last) / frequency);
        last = now;
        // Wall time the pacer has been told about.
        result.seconds = static_cast<double>(now - start) / frequency;
        if (ticks == 0) {
            SDL_Delay(1);
            continue;
        }
        if (options.beforeTicks) options.beforeTicks();
        renderSeconds = 0;
        for (int i = 0; i < ticks; ++i) engine.Tick(i == ticks - 1);
        window.Present();
        result.ticks += ticks;
        ++result.frames;
        if (options.afterFrame) {
            const Uint64 end = SDL_GetPerformanceCounter();
            FrameReport report;
            report.frame = result.frames;
            report.wallSeconds = static_cast<double>(end - start) / frequency;
            report.frameSeconds = static_cast<double>(end - now) / frequency;
            report.renderSeconds = renderSeconds;
            options.afterFrame(report);
        }
    }
    result.droppedTicks = pacer.droppedTicks();
    engine.RemoveHook(hook);
    return result;
}

}  // namespace df
