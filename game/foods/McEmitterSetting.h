#pragma once
// The soft-serve machine: one lever per taste button, each coloured like its button; the lever of the
// taste being poured turns as the player holds.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TransformRef.h"

namespace df {

class McEmitterSetting : public Component {
  public:
    std::vector<TransformRef> caokongs;  // the levers, by taste button
    TransformRef curCaokong;

    void SetCurCaoKong(int index);
    // The lever's own material takes the colour (each lever has a private copy).
    void SetCaokongColor(int index, const Color& color);
    Color CaokongColor(int index) const;
    Transform* GetCurCaoKao() const { return curCaokong.get(); }
    void RotateCaokong(const Vec3& euler);
};

}  // namespace df
