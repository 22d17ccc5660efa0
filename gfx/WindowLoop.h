#pragma once
// The window's frame loop: poll the window, run the ticks wall time asks for (Tick(false) for all but
// the last, which renders), present once.

#include <functional>

namespace df {

class Engine;
class Window;
class GlRenderer;

struct WindowLoopOptions {
    // Stop after this many wall seconds; 0 runs until the window closes.
    double maxSeconds = 0;
    // Called once per drawn frame before its ticks (the demo uses it for its own input).
    std::function<void()> beforeTicks;
};

struct WindowLoopResult {
    long long frames = 0;
    long long ticks = 0;
    long long droppedTicks = 0;
    double seconds = 0;
};

WindowLoopResult RunWindowLoop(Engine& engine, Window& window, GlRenderer& renderer,
                               const WindowLoopOptions& options = {});

}  // namespace df
