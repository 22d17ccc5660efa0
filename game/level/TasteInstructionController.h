#pragma once
// The small taste icon shown over a pour region: which taste the region asks for.

#include <string>

#include "engine/core/Component.h"

namespace df {

class Image;

class TasteInstructionController : public Component {
  public:
    Handle<Image> tasteIcon;

    // The taste's sprite from the folder of the taste family being poured.
    void SetIcon(const std::string& name);
};

}  // namespace df
