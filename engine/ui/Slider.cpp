/*
 * Keeps a value within a range, shows it through the anchors of a fill and a handle, and reads it
 * back from the pointer. Every change goes through Set, which clamps, redraws and then notifies if
 * asked and if the value differs.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace df {
float Slider::Clamp(float v) const {
    // The bounds are sorted because std::clamp needs low <= high, while minValue may exceed
    // maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::Set(float v, bool notify) {
    const float c = Clamp(v);
    const bool changed = c != value_;
    value_ = c;
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    // This also works for a descending range: from 10 down to 0, value 4 gives (4 - 10) / (0 - 10)
    // = 0.6. Equal ends would divide by zero, hence the test above.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const float t = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        Vec2 mn(0.0f), mx(1.0f);
        if (Reversed(direction))
            mn[axis] = 1.0f - t;
        else
            mx[axis] = t;
        fill->SetAnchors(mn, mx);
    }
    if (RectTransform* handle = handleRect.get()) {
        Vec2 mn(0.0f), mx(1.0f);
        // Equal anchors pin the handle to one point along the track, while the fill above spans
        // from the starting edge to t.
        mn[axis] = mx[axis] = Reversed(direction) ? 1.0f - t : t;
        handle->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(const Vec2& screen) {
    // The track is the parent of the handle (or the fill), where the anchors are measured.
    const RectTransform* track = nullptr;
    // The handle's parent is preferred and the fill's is the fallback. A part without a parent
    // rectangle is passed over, and the slider's own rectangle comes last.
    for (const RectTransform* part : {handleRect.get(), fillRect.get()})
        if (part && part->transform().parent())
            if ((track = RectOf(*part->transform().parent()->gameObject()))) break;
    if (!track) track = RectOf(*gameObject());
    if (!track) return;
    float t = NormalizedAlong(*track, screen, AxisOf(direction));
    if (Reversed(direction)) t = 1.0f - t;
    SetNormalizedValue(t);
}

}  // namespace df
