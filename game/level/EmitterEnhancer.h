#pragma once
// On the emitter template: the special fluid the taiyaki's filling pour uses instead of the batter.

#include <memory>

#include "engine/core/Component.h"
#include "engine/fluid/FluidMaterial.h"

namespace df {

class EmitterEnhancer : public Component {
  public:
    std::shared_ptr<FluidMaterial> specialEmitterMaterial;

    void ReplaceEmitterMaterial();
};

}  // namespace df
