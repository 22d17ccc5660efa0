#pragma once
// The size the player last gave the game's window, kept in a small text file beside the saves, so
// the next start opens the window as it was left.

#include <optional>
#include <string>

namespace df {

struct WindowSize {
    int width = 0, height = 0;  // window points
};

// The size in the file, or nullopt when there is none or it does not read as a sensible window
// ("W H", each 240 to 8192).
std::optional<WindowSize> LoadWindowSize(const std::string& path);
// False when the file cannot be written (the folder is made when missing).
bool SaveWindowSize(const std::string& path, const WindowSize& size);

}  // namespace df
