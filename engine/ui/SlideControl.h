#pragma once
// What a slider and a scroll bar share: the direction their value grows along the track, and a press or
// a drag that sets the value from the pointer while they are interactable.

#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace df {

enum class SlideDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// 0 along x, 1 along y.
inline int AxisOf(SlideDirection d) {
    return d == SlideDirection::LeftToRight || d == SlideDirection::RightToLeft ? 0 : 1;
}
// The value grows towards the rectangle's min edge.
inline bool Reversed(SlideDirection d) {
    return d == SlideDirection::RightToLeft || d == SlideDirection::TopToBottom;
}

// Where a screen point lies along one axis of a rectangle, 0 at its min edge and 1 at its max edge.
float NormalizedAlong(const RectTransform& rect, const Vec2& screen, int axis);

class SlideControl : public Selectable, public IDragHandler {
  public:
    SlideDirection direction = SlideDirection::LeftToRight;

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

  protected:
    virtual void SetFromPointer(const Vec2& screen) = 0;
};

}  // namespace df
