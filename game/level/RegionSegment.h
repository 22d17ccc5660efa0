#pragma once
// One pour region's cut of a mould layout: where along the popsicle its band ends.

#include <vector>

#include "engine/core/Component.h"

namespace df {

class RegionSegment : public Component {
  public:
    std::vector<float> cuts;
};

}  // namespace df
