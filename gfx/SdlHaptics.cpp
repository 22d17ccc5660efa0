/*
 * Turns haptic levels into rumble pulses through SDL. Open searches for a device once and keeps
 * the first that can rumble; Perform then looks up a strength and a length for the level and plays
 * them on it.
 */
#include "gfx/SdlHaptics.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace df {

std::unique_ptr<SdlHaptics> SdlHaptics::Open() {
    std::unique_ptr<SdlHaptics> h(new SdlHaptics());
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        Log::Info("haptics: no vibration (", SDL_GetError(), ")");
        return h;
    }
    // Opening is the only way to ask a device about rumble, so each unsuitable one is closed again
    // before the next is tried. The loop ends once device_ is set.
    for (int i = 0; i < SDL_NumHaptics() && !h->device_; ++i) {
        SDL_Haptic* device = SDL_HapticOpen(i);
        if (!device) continue;
        if (SDL_HapticRumbleSupported(device) == SDL_TRUE && SDL_HapticRumbleInit(device) == 0) {
            h->device_ = device;
            Log::Info("haptics: vibrating through ", SDL_HapticName(i));
        } else {
            SDL_HapticClose(device);
        }
    }
    if (!h->device_) Log::Info("haptics: no device that can vibrate; vibration is off");
    return h;
}

SdlHaptics::~SdlHaptics() {
    if (device_) SDL_HapticClose(device_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

float SdlHaptics::Strength(HapticLevel level) {
    switch (level) {
        case HapticLevel::Light:
            return 0.3f;
        case HapticLevel::Medium:
            return 0.6f;
        case HapticLevel::Heavy:
            return 1.0f;
    }
    // Reached only by a value outside the three levels, which is treated as Heavy, here and in
    // Milliseconds.
    return 1.0f;
}

unsigned SdlHaptics::Milliseconds(HapticLevel level) {
    switch (level) {
        case HapticLevel::Light:
            return 20;
        case HapticLevel::Medium:
            return 40;
        case HapticLevel::Heavy:
            return 70;
    }
    return 70;
}

// Medium, for example, plays at strength 0.6 for 40 ms; the call does not wait for the pulse to
// end.
void SdlHaptics::Perform(HapticLevel level) {
    if (device_) SDL_HapticRumblePlay(device_, Strength(level), Milliseconds(level));
}

}  // namespace df
