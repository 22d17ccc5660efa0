#pragma once
// On each topping bottle: its opening, where new pieces appear.

#include "engine/core/Component.h"
#include "engine/core/TransformRef.h"

namespace df {

class McSeasoningEmitterController : public Component {
  public:
    TransformRef seasoningEmitterPos;
};

}  // namespace df
