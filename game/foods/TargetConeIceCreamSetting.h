#pragma once
// The in-level panel's target cone: the guest's cone as a finished spiral, each taste's stretch dyed from
// the length the level names for it.

#include <vector>

#include "engine/core/Component.h"

namespace df {

class SpiralCream;

class TargetConeIceCreamSetting : public Component {
  public:
    SpiralCream* sc = nullptr;

    void Awake() override;
    // For each i: the colour of popsicle taste colorIds[i] from length colorLengths[i] on.
    void InitVertexColor(const std::vector<int>& colorIds, const std::vector<float>& colorLengths);
};

}  // namespace df
