#pragma once
// The controller of the active mould of the set (popsicle or taiyaki): lid, bottom and pot variants.

#include "engine/core/Component.h"

namespace df {

class GameObject;

class MouldController : public Component {
  public:
    GameObject *lid = nullptr, *bottom = nullptr;  // parents of the pot's lid and bottom halves
    // Creates pot variant n under the lid and under the bottom.
    void InstancePot(int n);
};

}  // namespace df
