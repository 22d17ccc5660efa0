#pragma once
// "dessert-factory --headless --screenshot FILE --at S [--script FILE] [--stats]": the game played
// headless (by a script, or else by the built-in player) up to game time S, and that frame drawn
// offscreen into a PNG. No display is needed.

#include <chrono>
#include <string>
#include <vector>

namespace df {

// Whether the --headless options ask for a picture (then RunScreenshot takes them all).
bool WantsScreenshot(const std::vector<std::string>& args);

// args are the options after "--headless" ("--data" is taken by the caller). Exit codes as the headless
// game's: 1 bad usage, 3 the script failed, 4 the run could not go on (no picture could be made).
// `launched` is when the process started: --stats also prints the start-up time to the drawn frame.
int RunScreenshot(const std::vector<std::string>& args,
                  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now());

const char* ScreenshotUsage();

}  // namespace df
