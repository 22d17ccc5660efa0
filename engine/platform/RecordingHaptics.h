#pragma once

#include <vector>

#include "engine/platform/HapticsBackend.h"

namespace df {

// Headless and in tests: remembers every pulse in order, vibrates nothing.
class RecordingHaptics : public HapticsBackend {
public:
    void Perform(HapticLevel level) override { performed_.push_back(level); }
    const std::vector<HapticLevel>& performed() const { return performed_; }
    void Clear() { performed_.clear(); }

private:
    std::vector<HapticLevel> performed_;
};

}  // namespace df
