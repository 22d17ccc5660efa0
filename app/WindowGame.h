#pragma once

#include <chrono>
#include <string>

namespace df {

struct GameWindowOptions {
    // Print what the renderer draws and the frame times every few seconds.
    bool stats = false;
    // When the process started, for the start-up time to the first drawn frame.
    std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
    // Close by itself after this many wall seconds; 0 runs until the window is closed.
    double maxSeconds = 0;
};

// Exit codes of the window game beyond 0: the window or its OpenGL context could not be made (the
// caller may fall back to the headless game).
inline constexpr int kExitNoWindow = 5;

// The game in a window on the player's saves, with the machine's clock, language and number format,
// the sound device and the desktop's link opener and vibration.
int RunGameWindow(const GameWindowOptions& options = {});

// Opens the game window and shows a small scene: a spinning cube on a table, and a marker that
// follows the mouse and changes colour (with a click) while the button is held. Returns 0 when the
// window was closed, 1 (with the reason on stderr) when no window can be opened.
int RunWindowDemo();

// The same scene run headless for seconds of game time, then drawn offscreen to a PNG at the
// window's default size (no display needed). Returns 0 on success, 1 with the reason on stderr.
int SaveWindowDemoPicture(const std::string& path, float seconds);

}  // namespace df
