#pragma once
// What the event system tells a widget about one pointer (a finger or the mouse).

#include "engine/core/Math.h"

namespace df {

struct PointerEventData {
    int pointerId = 0;  // finger id, or EventSystem::kMousePointer
    Vec2 position{0};
    Vec2 pressPosition{0};
    Vec2 delta{0};  // since the last event of this pointer
};

// Press, release and click; the event system finds the nearest one up from the graphic that was hit.
class IPointerHandler {
  public:
    virtual ~IPointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Dragging: once a press moves past the drag threshold, a drag handler above the hit takes the
// pointer; if it is not the pressed widget, that press no longer clicks.
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) = 0;
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace df
