#pragma once
// Pictures of the current frame without a screen: SDL's offscreen video driver makes a GL context
// through EGL (Mesa), so this works where there is no X server or Wayland, as on CI.

#include <optional>
#include <string>

#include "gfx/PngWriter.h"

namespace df {

class Engine;
class GlRenderer;

// The frame as the renderer draws it now, at Screen's size. nullopt (with the reason logged) when
// no GL context can be made. The offscreen context and renderer are made once and then kept.
// samples > 1 draws with that many samples per pixel (smooth edges, as the window draws); 1 gives
// exact pixels for tests.
std::optional<RgbaImage> RenderToImage(Engine& engine, int samples = 1);
// The same, written to a PNG file; false when either step fails.
bool RenderToPng(Engine& engine, const std::string& path, int samples = 1);
// The renderer behind the two above, for adding passes; null when no context can be made.
GlRenderer* OffscreenRenderer();
// Its hidden window, for running the frame loop without a screen; null when there is none.
class Window;
Window* OffscreenWindow();

}  // namespace df
