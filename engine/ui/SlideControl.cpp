/*
 * Passes presses and drags on to the derived control's SetFromPointer while the widget is
 * interactable. The base class counts the press first.
 */
#include "engine/ui/SlideControl.h"

#include <algorithm>

namespace df {

float NormalizedAlong(const RectTransform& rect, const Vec2& screen, int axis) {
    Vec2 local;
    if (!rect.screenAffine().Invert(screen, local)) return 0.0f;
    const Vec2 mn = rect.rectMin(), sz = rect.size();
    if (sz[axis] <= 0.0f) return 0.0f;
    // Clamping lets a drag that runs past the track's end hold the end value.
    return std::clamp((local[axis] - mn[axis]) / sz[axis], 0.0f, 1.0f);
}

void SlideControl::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void SlideControl::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace df
