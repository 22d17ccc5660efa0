#include "gfx/Display.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>

namespace df {
namespace {

bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool HeadlessDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

// Drivers that never show a picture, and those that need DISPLAY or WAYLAND_DISPLAY (without it they
// only fail, and the Wayland client library prints an error of its own on the way).
bool SkipWhenNoDesktop(std::string_view driver) {
    return HeadlessDriver(driver) || driver == "x11" || driver == "wayland";
}

std::string Probe() {
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return {};
    // Without a desktop only a console driver (such as kmsdrm) can show the game.
    std::string last = "no video driver that shows pictures";
    // A driver named in SDL_VIDEODRIVER is the only one SDL would use.
    const char* chosen = std::getenv("SDL_VIDEODRIVER");
    if (chosen && *chosen) {
        if (SkipWhenNoDesktop(chosen)) last = std::string("only the ") + chosen + " video driver";
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* driver = SDL_GetVideoDriver(i);
        if (!driver || SkipWhenNoDesktop(driver)) continue;
        if (chosen && *chosen && std::string_view(chosen) != driver) continue;
        if (SDL_VideoInit(driver) != 0) {
            last = std::string(driver) + ": " + SDL_GetError();
            continue;
        }
        const bool shows = SDL_GetNumVideoDisplays() > 0;
        SDL_VideoQuit();
        if (shows) return {};
        last = std::string(driver) + ": no display attached";
    }
    return "no display (DISPLAY and WAYLAND_DISPLAY are not set; " + last + ")";
}

}  // namespace

bool DisplayAvailable() {
    return Probe().empty();
}

std::string DisplayUnavailableReason() {
    return Probe();
}

}  // namespace df
