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

std::string Probe() {
    if (EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY")) return {};
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string("no display (") + SDL_GetError() + ")";
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string reason;
    if (!driver || HeadlessDriver(driver))
        reason = std::string("only the ") + (driver ? driver : "?") + " video driver";
    else if (SDL_GetNumVideoDisplays() < 1)
        reason = "no display attached";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return reason;
}

}  // namespace

bool DisplayAvailable() {
    return Probe().empty();
}

std::string DisplayUnavailableReason() {
    return Probe();
}

}  // namespace df
