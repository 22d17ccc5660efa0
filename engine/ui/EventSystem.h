#pragma once
// Delivers the pointer to the interface at the input stage of each tick, right after input: a press
// goes to the widget under the top-most raycast-target graphic (sibling order is draw order, later
// siblings on top; canvases by sort order), and a release over that same widget clicks it. A graphic
// on top blocks what lies below even when its own widget ignores the press. While input is blocked
// (an ad on screen) nothing is delivered and presses in progress are dropped without a click.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace df {

class GameObject;

class EventSystem : public Component {
  public:
    static constexpr int kMousePointer = -1;
    // Screen pixels a press must move before a drag handler (a scroll view, a slider) takes it.
    float dragThreshold = 10.0f;

    // The one that delivers events, or null.
    static EventSystem* current();
    // The current one, made on a persistent object when there is none.
    static EventSystem& Ensure();

    // Whether the mouse, or the finger with this id, is over a raycast-target graphic of an active,
    // visible, raycast-blocking part of a canvas.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int fingerId) const;
    // The same question by pointer id (kMousePointer for the mouse), with or without an event system;
    // the level's touch input asks this.
    static bool IsPointerOverInterface(int pointerId);
    // The object of the top-most graphic under a screen point, or null.
    GameObject* RaycastObject(const Vec2& screen) const;

    // One tick of delivery; the input hook calls it.
    void Process();

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct PointerState {
        PointerEventData data;
        Handle<Component> press;
        Handle<Component> drag;
        bool dragging = false;
        bool eligibleForClick = true;
    };
    void Press(int id, const Vec2& position);
    void Move(int id, const Vec2& position);
    void Release(int id, const Vec2& position);
    void Cancel(int id);
    void CancelAll();

    std::map<int, PointerState> pointers_;
    int hookId_ = 0;
};

}  // namespace df
