#pragma once
// On the pourer's carrier: remembers its rest place so each taste choice starts the pourer from there.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class EmitterParentController : public Component {
  public:
    Vec3 origPos{0};

    void Awake() override;
    // Shows the carrier back at its rest place.
    void OnInit();
};

}  // namespace df
