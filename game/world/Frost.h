#pragma once
// Frost on a mould while it freezes: every drawn part under the object whitens towards ice
// ("_OverlayColor") and its silhouette catches a cold rim as the amount goes from 0 to 1. The parts get materials of their own
// the first time, so other users of the shared ones stay as they are. Drawing only: nothing of the
// level reads it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace df {

class Frost : public Component {
  public:
    // 0 none, 1 the mould white with frost.
    void SetAmount(float amount);
    float amount() const { return amount_; }

  private:
    struct Part {
        MaterialPtr material;
        Color rim;  // the material's own
    };
    void TakeParts();

    std::vector<Part> parts_;
    bool taken_ = false;
    float amount_ = 0;
};

}  // namespace df
