/*
 * Turns a value and a handle size into the handle's anchors, and a pointer position back into a
 * value. Both setters go through Set, which clamps, snaps, redraws and then notifies if asked and
 * if the value changed. ScrollRect uses the quiet setter to mirror its position here.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace df {
void Scrollbar::SetValue(float v) {
    Set(v, true);
}
void Scrollbar::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Snaps to evenly spaced stops that include both ends: with 5 steps, 0.3 becomes round(1.2) /
    // 4 = 0.25.
    if (numberOfSteps > 1) v = std::round(v * (numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    const bool changed = v != value_;
    value_ = v;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect.get();
    if (!handle) return;
    const int axis = AxisOf(direction);
    const float v = Reversed(direction) ? 1.0f - value_ : value_;
    Vec2 mn(0.0f), mx(1.0f);
    // The handle travels only the part of the track it does not cover: value 0.5 and size 0.2 give
    // anchors 0.4 to 0.6.
    mn[axis] = v * (1.0f - size_);
    mx[axis] = mn[axis] + size_;
    handle->SetAnchors(mn, mx);
}

void Scrollbar::SetFromPointer(const Vec2& screen) {
    RectTransform* handle = handleRect.get();
    const RectTransform* track = handle && handle->transform().parent()
                                     ? RectOf(*handle->transform().parent()->gameObject())
                                     : RectOf(*gameObject());
    if (!track) return;
    // The handle's centre follows the pointer.
    const float along = NormalizedAlong(*track, screen, AxisOf(direction));
    const float free = 1.0f - size_;
    // Undoes UpdateVisuals: size 0.2 and a pointer at 0.5 give (0.5 - 0.1) / 0.8 = 0.5. A handle
    // filling the track has no travel, so the division is skipped.
    float v = free > 0.0f ? (along - size_ * 0.5f) / free : 0.0f;
    if (Reversed(direction)) v = 1.0f - v;
    SetValue(v);
}

}  // namespace df
