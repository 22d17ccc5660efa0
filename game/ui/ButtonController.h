#pragma once
// Puts a button back where it stood when the scene started and hides it; the end event of the button's
// leave animation calls Test.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class ButtonController : public Component {
  public:
    Vec3 originPos{0.0f};

    // Stops the animator, hides the object and puts it back at originPos.
    void Test();

    void Awake() override;
    void Start() override;
};

}  // namespace df
