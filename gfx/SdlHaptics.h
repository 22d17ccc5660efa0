#pragma once
// Vibration on the desktop: a rumble on the first game controller or haptic device that has one.
// Most desktops have none; the pulses are then dropped, and the game says so once.

#include <memory>

#include "engine/platform/HapticsBackend.h"

struct _SDL_Haptic;

namespace df {

class SdlHaptics : public HapticsBackend {
  public:
    // Never fails: without a device it is the quiet backend described above.
    static std::unique_ptr<SdlHaptics> Open();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Perform(HapticLevel level) override;
    bool hasDevice() const { return device_ != nullptr; }

    // Strength 0..1 and length in milliseconds of a pulse of each level.
    static float Strength(HapticLevel level);
    static unsigned Milliseconds(HapticLevel level);

  private:
    SdlHaptics() = default;
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace df
