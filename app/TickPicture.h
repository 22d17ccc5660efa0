#pragma once
// A picture of the frame as the window draws it: one tick of the session whose render stage draws
// offscreen, after the tick's scripts, tweens and animation and before its end-of-frame work and
// scene loads, at a size of its own (the session keeps playing on its own screen).

#include <optional>

#include "gfx/PngWriter.h"

namespace df {

class GameSession;

// nullopt when no offscreen GL context can be made (the tick is played all the same).
std::optional<RgbaImage> TickAndDraw(GameSession& session, int width, int height, int samples);

}  // namespace df
