#pragma once

#include <string>

namespace df {

// Opens the game window and shows a small scene: a spinning cube on a table, and a marker that
// follows the mouse and changes colour (with a click) while the button is held. Returns 0 when the
// window was closed, 1 (with the reason on stderr) when no window can be opened.
int RunWindowDemo();

// The same scene run headless for seconds of game time, then drawn offscreen to a PNG at the
// window's default size (no display needed). Returns 0 on success, 1 with the reason on stderr.
int SaveWindowDemoPicture(const std::string& path, float seconds);

}  // namespace df
