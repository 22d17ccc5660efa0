#pragma once
// Whether a real screen can be opened: the game falls back to the headless autoplay without one.

#include <string>

namespace df {

// True when DISPLAY or WAYLAND_DISPLAY is set, or SDL's video starts with a driver that shows
// pictures (not the offscreen or dummy ones). Leaves SDL's video shut again.
bool DisplayAvailable();
// Why DisplayAvailable said no, for the message the game prints; empty when it said yes.
std::string DisplayUnavailableReason();

}  // namespace df
