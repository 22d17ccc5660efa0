/*
 * Holds the one vibration backend shared by the process, filling it with a RecordingHaptics when
 * Get finds none installed, and names the pulse strengths.
 */
#include "engine/platform/HapticsBackend.h"

#include "engine/platform/RecordingHaptics.h"

namespace df {
namespace {

std::unique_ptr<HapticsBackend>& Installed() {
    static std::unique_ptr<HapticsBackend> backend;
    return backend;
}

}  // namespace

const char* HapticLevelName(HapticLevel level) {
    switch (level) {
        case HapticLevel::Light:
            return "Light";
        case HapticLevel::Medium:
            return "Medium";
        case HapticLevel::Heavy:
            return "Heavy";
    }
    // Reached only by a value outside the three enumerators, such as one cast from an integer.
    return "Heavy";
}

HapticsBackend& HapticsBackend::Get() {
    auto& backend = Installed();
    if (!backend) backend = std::make_unique<RecordingHaptics>();
    return *backend;
}

void HapticsBackend::Install(std::unique_ptr<HapticsBackend> backend) {
    Installed() = std::move(backend);
}

}  // namespace df
