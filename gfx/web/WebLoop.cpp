#include "gfx/web/WebLoop.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Engine.h"
#include "gfx/GlRenderer.h"
#include "gfx/MultisampleTarget.h"
#include "gfx/TickPacer.h"
#include "gfx/web/WebCanvas.h"

namespace df {
namespace {

struct Loop {
    Engine* engine = nullptr;
    WebCanvas* canvas = nullptr;
    GlRenderer* renderer = nullptr;
    WebLoopOptions options;
    TickPacer pacer;
    MultisampleTarget smooth;
    double start = 0, last = 0;
    double lastInput = 0, lastFrame = 0;
    long long inputSeen = 0;
    double renderSeconds = 0;
    long long frames = 0;
    bool paused = false;
    bool stopped = false;
};

double NowSeconds() {
    return emscripten_get_now() / 1000.0;
}

void Pause(Loop& loop, bool paused) {
    if (loop.paused == paused) return;
    loop.paused = paused;
    if (!paused) {
        loop.pacer.Reset();
        loop.last = loop.lastInput = NowSeconds();  // coming back is the player's doing
    }
    if (loop.options.onPause) loop.options.onPause(paused);
}

EM_BOOL Frame(double, void* userData) {
    Loop& loop = *static_cast<Loop*>(userData);
    if (loop.stopped) return EM_FALSE;
    if (!loop.canvas->visible()) {
        Pause(loop, true);
        return EM_TRUE;
    }
    Pause(loop, false);
    const double now = NowSeconds();
    if (loop.canvas->inputEvents() != loop.inputSeen || (loop.options.busy && loop.options.busy())) {
        loop.inputSeen = loop.canvas->inputEvents();
        loop.lastInput = now;
    }
    if (loop.options.idleAfterSeconds > 0 && now - loop.lastInput >= loop.options.idleAfterSeconds) {
        // Never so few frames that a frame would owe more ticks than it may run. The pacer is not told
        // of a skipped frame: the next drawn one runs the ticks of the whole gap. Animation frames come
        // on the display's beat, so a frame half a beat early (at 60 Hz) is taken rather than waiting
        // a whole beat more, which would owe more ticks than a frame may run.
        const int rate = std::max(loop.options.idleFramesPerSecond, 60 / TickPacer::kMaxTicksPerFrame);
        constexpr double kHalfBeat = 0.5 / 60;
        if (now - loop.lastFrame < 1.0 / rate - kHalfBeat) return EM_TRUE;
    }
    const int ticks = loop.pacer.Advance(now - loop.last);
    loop.last = now;
    if (ticks == 0) return EM_TRUE;  // a display faster than the ticks: this frame shows the last one
    loop.renderSeconds = 0;
    for (int i = 0; i < ticks; ++i) {
        if (loop.options.beforeTick && !loop.options.beforeTick()) {
            loop.stopped = true;
            return EM_FALSE;
        }
        loop.options.tick(i == ticks - 1);
    }
    ++loop.frames;
    loop.lastFrame = now;
    if (loop.options.afterFrame) {
        const double end = NowSeconds();
        FrameReport report;
        report.frame = loop.frames;
        report.wallSeconds = end - loop.start;
        report.frameSeconds = end - now;
        report.renderSeconds = loop.renderSeconds;
        loop.options.afterFrame(report);
    }
    return EM_TRUE;
}

// The renderer's name behind the browser's mask, or its plain name where the mask stays on.
EM_JS(char*, UnmaskedRendererName, (), {
    var name = "";
    try {
        var gl = GLctx;
        var info = gl && gl.getExtension("WEBGL_debug_renderer_info");
        name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : (gl ? gl.getParameter(gl.RENDERER) : "");
    } catch (e) {
    }
    var bytes = lengthBytesUTF8(name) + 1;
    var out = _malloc(bytes);
    stringToUTF8(name, out, bytes);
    return out;
});

}  // namespace

int WebSamplesForRenderer() {
    char* name = UnmaskedRendererName();
    const bool software = IsSoftwareRenderer(name);
    std::free(name);
    return software ? 1 : 4;
}

void StartWebLoop(Engine& engine, WebCanvas& canvas, GlRenderer& renderer, WebLoopOptions options) {
    // The page never unloads the game: the loop lives as long as it does.
    auto* loop = new Loop();
    loop->engine = &engine;
    loop->canvas = &canvas;
    loop->renderer = &renderer;
    loop->options = std::move(options);
    if (!loop->options.tick) loop->options.tick = [&engine](bool render) { engine.Tick(render); };
    // Drawing happens inside the tick's render stage, so end-of-frame routines and destroys see a
    // frame that was drawn with the objects still in place.
    engine.AddHook(FrameStage::Render, [loop](float) {
        const double begin = NowSeconds();
        const int w = loop->canvas->width(), h = loop->canvas->height();
        if (loop->smooth.Ensure(w, h, loop->options.samples)) {
            loop->renderer->Render(w, h, loop->smooth.framebuffer());
            loop->smooth.ResolveInto(0);
        } else {
            loop->renderer->Render(w, h);
        }
        loop->renderSeconds = NowSeconds() - begin;
    });
    canvas.SetVisibilityListener([loop](bool visible) { Pause(*loop, !visible); });
    loop->start = loop->last = loop->lastInput = NowSeconds();
    emscripten_request_animation_frame_loop(Frame, loop);
}

}  // namespace df
