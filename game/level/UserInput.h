#pragma once
// Turns the first touch (or, with no touch, the left mouse button) into start, move, stationary and
// end callbacks with a screen position. Polled once per frame by the level controller.

#include <functional>

#include "engine/core/Math.h"

namespace df {

class UserInput {
  public:
    using Control = std::function<void(Vec2)>;
    // Answers whether the first touch (finger id) or the mouse (-1) is over an interface element.
    using OverInterface = std::function<bool(int fingerId)>;

    UserInput(Control controlStart, Control controlMove, Control controlEnd);
    UserInput(Control controlStart, Control controlMove, Control controlStationary, Control controlEnd);

    // One poll. With ignoreGUI false, a touch or press over an interface element is ignored.
    void UserControl(bool ignoreGUI);
    Vec2 GetScreenPos() const { return screenPos; }
    bool IsTouching() const;

    // The pointer-over-interface test; the interface layer's event system unless replaced.
    void SetOverInterface(OverInterface test) { overInterface_ = std::move(test); }

    bool moving = false;
    Vec3 prevPos{0};
    float threshold = 1;
    Vec2 screenPos{0};
    Control controlStart, controlMove, controlStationary, controlEnd;

  private:
    bool Over(int fingerId) const { return overInterface_ && overInterface_(fingerId); }
    static void Send(const Control& control, Vec2 p) {
        if (control) control(p);
    }
    OverInterface overInterface_;
};

}  // namespace df
