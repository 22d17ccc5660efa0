#pragma once
// One score bar of the result panel.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace df {

class ProgressController : public Component {
  public:
    Handle<Image> fillImage;  // fill amount 0..1 is the bar
    Handle<Image> starImage;  // shown when the bar earns its star
    Handle<Text> decText;     // the bar's label

    // A new bar starts empty; Start again because a builder may set fillImage after Awake ran.
    void Awake() override;
    void Start() override;
};

}  // namespace df
