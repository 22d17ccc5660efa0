#pragma once
// The panel's gauge of the current pour: the taste's picture and how full the pour is.

#include <string>

#include "engine/core/Component.h"

namespace df {

class Image;

class TasteTipsGroupController : public Component {
  public:
    Handle<Image> fillProgress;  // its fill amount is the gauge
    Handle<Image> tasteIcon;

    // Shows the sprite at tastePath; a missing picture is logged and the old one kept.
    void SetIcon(const std::string& tastePath);
    void SetFillValue(float value);
    float GetFillValue() const;
};

}  // namespace df
