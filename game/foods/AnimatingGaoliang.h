#pragma once
// On each pour-region highlight: scrolls the stripes of its own material upward with game time.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace df {

class AnimatingGaoliang : public Component {
  public:
    float scrollSpeed = 0.0f;
    // Taken when the component starts: a copy of the renderer's material, so highlights with different
    // speeds do not fight over one shared asset.
    MaterialPtr mat;

    void Start() override;
    void Update() override;
};

}  // namespace df
