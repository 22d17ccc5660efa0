#pragma once
// "dessert-factory --headless ...": the game without a window, played by the built-in player or by a
// script, printing what a test or a person needs (levels, phase trace, store, analytics events).

#include <string>
#include <vector>

namespace df {

// Exit codes: 0 done, 1 bad usage, 2 data error, 3 the script failed, 4 the run could not go on.
inline constexpr int kExitScriptFailed = 3;
inline constexpr int kExitCannotGoOn = 4;

// args are the options after "--headless" ("--data" is taken by the caller).
int RunHeadlessGame(const std::vector<std::string>& args);

// The options, for --help.
const char* HeadlessUsage();

}  // namespace df
