#pragma once
// Puts a button back where it stood when the scene started, at its size then, and hides it; the end
// event of the button's leave animation calls Test, and the row shows the button again later.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class ButtonController : public Component {
  public:
    Vec3 originPos{0.0f};
    Vec3 originScale{1.0f};

    // Stops the animator, hides the object and puts it back at originPos and originScale.
    void Test();

    void Awake() override;
    void Start() override;
};

}  // namespace df
