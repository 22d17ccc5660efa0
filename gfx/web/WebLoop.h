#pragma once
// The page's frame loop on the browser's animation frames: each frame runs the ticks wall time asks
// for (the last one renders), as the window's loop does. The browser presents the frame when the
// callback returns and stops calling it while the tab is hidden; the loop also pauses then (no tick
// runs, the onPause listener mutes the sound) and resumes with a fresh pacer when the page is shown,
// so time away is neither played nor dropped. Starting the loop returns at once: the browser owns it.

#include <functional>

#include "gfx/WindowLoop.h"

namespace df {

class Engine;
class GlRenderer;
class WebCanvas;

struct WebLoopOptions {
    // One tick of the game (render: the frame's last, which draws); the engine's own Tick when unset.
    std::function<void(bool render)> tick;
    // Called before every tick (a script pushes its input here); false stops the loop.
    std::function<bool()> beforeTick;
    // Called after each drawn frame.
    std::function<void(const FrameReport&)> afterFrame;
    // Called with true when the page is hidden and with false when it is shown again.
    std::function<void(bool paused)> onPause;
    // Samples per pixel of the drawn frames; 1 draws straight into the canvas.
    int samples = 1;
    // After this many seconds without a touch or a mouse event on the canvas (0: never) only
    // idleFramesPerSecond frames a second are drawn (15 at least, four ticks a frame), as in the window:
    // a phone left lying on the table is not worth every frame. The ticks still follow wall time and
    // the next touch brings the full rate back at once. While busy answers true (a script playing) the
    // loop is never idle.
    double idleAfterSeconds = 0;
    int idleFramesPerSecond = 15;
    std::function<bool()> busy;
};

// Everything the loop needs lives until the page closes.
void StartWebLoop(Engine& engine, WebCanvas& canvas, GlRenderer& renderer, WebLoopOptions options);

// Samples for the canvas: 4 on a graphics card, 1 on a software rasterizer (SwiftShader), read from
// the browser's unmasked renderer name where it tells it.
int WebSamplesForRenderer();

}  // namespace df
