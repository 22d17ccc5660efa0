#pragma once
// Clips the children of its object to its rectangle, for drawing and for the pointer (a scroll view's
// viewport). The object's own graphic is the mask shape; it is drawn only when showMaskGraphic.

#include "engine/core/Component.h"

namespace df {

class Mask : public Component {
  public:
    bool showMaskGraphic = true;
};

}  // namespace df
