/*
 * Polls touch or mouse once per call and passes the position to the matching callback. A touch
 * takes its phase from the input system, while for the mouse the phases are worked out from moving
 * and prevPos, which carry over between calls.
 */
#include "game/level/UserInput.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace df {

UserInput::UserInput(Control start, Control move, Control end)
    : controlStart(std::move(start)),
      controlMove(std::move(move)),
      controlEnd(std::move(end)),
      overInterface_(&EventSystem::IsPointerOverInterface) {}

UserInput::UserInput(Control start, Control move, Control stationary, Control end)
    : controlStart(std::move(start)),
      controlMove(std::move(move)),
      controlStationary(std::move(stationary)),
      controlEnd(std::move(end)),
      overInterface_(&EventSystem::IsPointerOverInterface) {}

bool UserInput::IsTouching() const {
    return Input::touchCount() > 0 || Input::GetMouseButton(0);
}

void UserInput::UserControl(bool ignoreGUI) {
    if (Input::touchCount() > 0) {
        const Touch touch = Input::GetTouch(0);
        // Returns before screenPos changes, so GetScreenPos keeps the last accepted touch
        // position.
        if (!ignoreGUI && Over(touch.fingerId)) return;
        screenPos = touch.position;
        switch (touch.phase) {
            case TouchPhase::Began:
                Send(controlStart, screenPos);
                break;
            case TouchPhase::Moved:
                Send(controlMove, screenPos);
                break;
            case TouchPhase::Stationary:
                Send(controlStationary, screenPos);
                break;
            case TouchPhase::Ended:
                Send(controlEnd, screenPos);
                break;
            // A cancelled touch sends no callback, not even the end one.
            case TouchPhase::Canceled:
                break;
        }
        return;
    }
    const Vec2 p = Input::mousePosition();
    screenPos = p;
    const bool blockedByInterface = !ignoreGUI && Over(-1);
    if (Input::GetMouseButton(0)) {
        if (!blockedByInterface) {
            // The first unblocked frame of a press sends start, then also stationary or move in
            // the same call.
            if (!moving) {
                moving = true;
                Send(controlStart, p);
            }
            // The distance is measured from the previous poll, not from the press: with threshold
            // 1, a step of 0.5 is stationary.
            if (glm::distance(Vec3(p, 0), prevPos) < threshold)
                Send(controlStationary, p);
            else
                Send(controlMove, p);
        }
    } else if (Input::GetMouseButtonUp(0) && !blockedByInterface) {
        moving = false;
        Send(controlEnd, p);
    }
    prevPos = Vec3(p, 0);
}

}  // namespace df
