#pragma once
// The window's frame loop: poll the window, run the ticks wall time asks for (Tick(false) for all but
// the last, which renders), present once. Between frames it sleeps until the next tick is due or an
// event arrives; with no input for a while it draws fewer frames. While the window is not active (focus lost, minimised, hidden) the game is paused:
// no tick runs, nothing is drawn, and the loop sleeps until the window comes back.

#include <functional>

namespace df {

class Engine;
class Window;
class GlRenderer;

// One drawn frame, as the loop saw it.
struct FrameReport {
    long long frame = 0;       // 1 for the first drawn frame
    double wallSeconds = 0;    // since the loop began, at the frame's end
    double frameSeconds = 0;   // its ticks, drawing and present
    double renderSeconds = 0;  // the drawing alone
};

struct WindowLoopOptions {
    // Stop after this many wall seconds; 0 runs until the window closes.
    double maxSeconds = 0;
    // Called once per drawn frame before its ticks (the demo uses it for its own input).
    std::function<void()> beforeTicks;
    // Samples per pixel of the drawn frames (smooth edges); 1 draws straight into the window.
    int samples = 1;
    // Called after each present (frame statistics, the start-up time).
    std::function<void(const FrameReport&)> afterFrame;
    // Called with true when the loop pauses and with false when it resumes (the game mutes its sound).
    std::function<void(bool paused)> onPause;
    // After this many wall seconds without a mouse event (0: never) the loop draws only
    // idleFramesPerSecond frames a second (15 at least, four ticks a frame), sleeping in between; the
    // ticks still follow wall time, and the next event brings the full rate back at once.
    double idleAfterSeconds = 0;
    int idleFramesPerSecond = 15;
};

struct WindowLoopResult {
    long long frames = 0;
    long long ticks = 0;
    long long droppedTicks = 0;
    double seconds = 0;        // wall time of the whole loop
    double pausedSeconds = 0;  // of which paused; neither played nor dropped
    long long pauses = 0;
    long long waits = 0;  // times the loop slept for an event, the next tick or the next idle frame
    long long idleFrames = 0;  // frames drawn at the idle rate
};

WindowLoopResult RunWindowLoop(Engine& engine, Window& window, GlRenderer& renderer,
                               const WindowLoopOptions& options = {});

}  // namespace df
