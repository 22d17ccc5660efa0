#pragma once
// On each spoon template: the spoon's resting rotation.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class McSpoonSetting : public Component {
  public:
    Vec3 origin{0};  // Euler degrees
};

}  // namespace df
