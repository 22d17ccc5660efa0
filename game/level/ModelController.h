#pragma once
// On every mould object: its pour regions and highlights and how deep the stick goes.

#include "engine/core/Component.h"

namespace df {

class ModelController : public Component {
  public:
    float stickDepth = 0;         // how deep the stick sits; the result camera is placed from it
    bool needUpsideDown = false;  // the painted popsicle takes the poured colours in reverse
    // Shows region layout 0, 1 or 2.
    void SetRegionType(int type);
};

}  // namespace df
