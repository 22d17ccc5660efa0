/*
 * Clamps the fill amount, turns the rectangle and fill settings into the visible polygon and sizes
 * the widget to its sprite.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace df {

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

const std::string& Image::spriteName() const {
    static const std::string kNone;
    return sprite ? sprite->name : kNone;
}

std::vector<Vec2> Image::VisibleRegion() const {
    const RectTransform* rt = rectTransform();
    if (!rt) return {};
    const Vec2 mn = rt->rectMin(), mx = rt->rectMax();
    // At amount 1 the method and origin have no effect.
    if (type != ImageType::Filled) return FillPolygon(mn, mx, FillMethod::Horizontal, 0, 1.0f, true);
    return FillPolygon(mn, mx, fillMethod, fillOrigin, fillAmount_, fillClockwise);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!rt || !sprite) return;
    // With both anchors at one point the parent adds no stretch, so the size delta is the whole
    // size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite->size());
}

}  // namespace df
