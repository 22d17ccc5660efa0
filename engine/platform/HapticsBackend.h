#pragma once
// The device's vibration at three strengths. The game's Haptics.Feedback decides whether and how
// strongly; this only performs the pulse.

#include <memory>

namespace df {

enum class HapticLevel { Light = 0, Medium = 1, Heavy = 2 };

const char* HapticLevelName(HapticLevel level);

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Perform(HapticLevel level) = 0;

    // The backend in use; a recording one until the window installs a real device.
    static HapticsBackend& Get();
    static void Install(std::unique_ptr<HapticsBackend> backend);
};

}  // namespace df
