/*
 * Scrolls a content rectangle by measuring it and the viewport in the viewport's local units, then
 * shifting the content's anchored position. Drags, scroll bars and code all end in MoveContent,
 * and Changed then refreshes the bars and raises the event. No scroll offset is stored: the
 * position is worked out from the two boxes each time it is asked for. The flag syncing_ keeps the
 * bars and this view from driving each other in a loop.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace df {

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport.get()) return v;
    return RectOf(*gameObject());
}

// Takes the content's corners through the screen into the viewport's local space, so differing
// parents and scales cancel out. Content rotated against the viewport yields its enclosing upright
// box. False means a rectangle is unset or the viewport is flattened, and callers must not use the
// boxes then.
bool ScrollRect::ContentAndView(Box& cb, Box& vb) const {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v) return false;
    const ScreenAffine va = v->screenAffine();
    Vec2 corners[4];
    c->GetScreenCorners(corners);
    cb.min = Vec2(1e30f);
    cb.max = Vec2(-1e30f);
    for (const Vec2& s : corners) {
        Vec2 local;
        if (!va.Invert(s, local)) return false;
        cb.min = glm::min(cb.min, local);
        cb.max = glm::max(cb.max, local);
    }
    vb = {v->rectMin(), v->rectMax()};
    return true;
}

void ScrollRect::MoveContent(const Vec2& viewDelta) {
    RectTransform* c = content.get();
    RectTransform* v = view();
    if (!c || !v || viewDelta == Vec2(0)) return;
    // The move is measured in the viewport; the content's anchored position lives in its parent.
    const Transform* parent = c->transform().parent();
    const RectTransform* prt = parent ? RectOf(*parent->gameObject()) : nullptr;
    // Mapping two points and subtracting drops the translation and keeps scale and rotation. With
    // a parent drawn at twice the viewport's scale, a move of 10 viewport units becomes 5. If
    // either point cannot be inverted, the viewport delta is used as it is.
    Vec2 d = viewDelta;
    if (prt && prt != v) {
        const ScreenAffine va = v->screenAffine(), pa = prt->screenAffine();
        Vec2 a, b;
        if (pa.Invert(va.Apply(Vec2(0)), a) && pa.Invert(va.Apply(viewDelta), b)) d = b - a;
    }
    c->SetAnchoredPosition(c->anchoredPosition() + d);
}

void ScrollRect::Clamp() {
    if (movementType != MovementType::Clamped) return;
    Box cb, vb;
    if (!ContentAndView(cb, vb)) return;
    Vec2 offset(0);
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        if (cb.size()[axis] <= vb.size()[axis]) {
            // Short content rests at the start: the left edge, or the top edge.
            offset[axis] = axis == 0 ? vb.min.x - cb.min.x : vb.max.y - cb.max.y;
        } else if (cb.min[axis] > vb.min[axis]) {
            // Content longer than the view can leave a gap at one end only, so the two edge tests
            // exclude each other. With the view at 0..100 and content at 20..320, the offset is
            // -20 and the content starts at 0 again.
            offset[axis] = vb.min[axis] - cb.min[axis];
        } else if (cb.max[axis] < vb.max[axis]) {
            offset[axis] = vb.max[axis] - cb.max[axis];
        }
    }
    MoveContent(offset);
}

Vec2 ScrollRect::normalizedPosition() const {
    Box cb, vb;
    if (!ContentAndView(cb, vb)) return Vec2(0);
    Vec2 out(0);
    for (int axis = 0; axis < 2; ++axis) {
        const float free = cb.size()[axis] - vb.size()[axis];
        // The hidden length before the view's min edge over the total hidden length. With the view
        // at 0..100 and content at -50..250, free is 200 and the result is 50 / 200 = 0.25.
        // Content that fits reports 0.
        out[axis] = free > 0 ? std::clamp((vb.min[axis] - cb.min[axis]) / free, 0.0f, 1.0f) : 0.0f;
    }
    return out;
}

// Inverts normalizedPosition: for v = 0.25, free = 200 and a view starting at 0, the content's min
// edge goes to -50. Content that fits is left alone and raises no event. The horizontal and
// vertical switches are not consulted here; they limit dragging and clamping.
void ScrollRect::SetAxis(int axis, float v) {
    Box cb, vb;
    if (!ContentAndView(cb, vb)) return;
    const float free = cb.size()[axis] - vb.size()[axis];
    if (free <= 0) return;
    Vec2 d(0);
    d[axis] = (vb.min[axis] - std::clamp(v, 0.0f, 1.0f) * free) - cb.min[axis];
    MoveContent(d);
    Changed();
}

// Each axis measures the boxes afresh and reports its own change, so listeners can be called
// twice, the first time with only x applied.
void ScrollRect::SetNormalizedPosition(const Vec2& p) {
    SetAxis(0, p.x);
    SetAxis(1, p.y);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetAxis(0, v);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetAxis(1, v);
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* v = view();
    if (!v) return;
    const ScreenAffine va = v->screenAffine();
    Vec2 now, before;
    // Both ends of the pointer's step are converted to viewport units, so the content keeps pace
    // with the pointer on a scaled canvas.
    if (!va.Invert(e.position, now) || !va.Invert(e.position - e.delta, before)) return;
    Vec2 d = now - before;
    if (!horizontal) d.x = 0;
    if (!vertical) d.y = 0;
    MoveContent(d);
    Clamp();
    Changed();
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    Clamp();
}

// A listener that sets the position from inside the event still moves the content, but the nested
// call returns here, so neither the bars nor the event run again.
void ScrollRect::Changed() {
    if (syncing_) return;
    syncing_ = true;
    Box cb, vb;
    const Vec2 p = normalizedPosition();
    if (ContentAndView(cb, vb)) {
        if (Scrollbar* h = horizontalScrollbar.get()) {
            h->SetSize(cb.size().x > 0 ? std::min(1.0f, vb.size().x / cb.size().x) : 1.0f);
            h->SetValueWithoutNotify(p.x);
        }
        if (Scrollbar* s = verticalScrollbar.get()) {
            s->SetSize(cb.size().y > 0 ? std::min(1.0f, vb.size().y / cb.size().y) : 1.0f);
            s->SetValueWithoutNotify(p.y);
        }
    }
    onValueChanged.Invoke(p);
    syncing_ = false;
}

void ScrollRect::Start() {
    // The listeners hold a handle, not a bare pointer, because a bar may outlive this view; a dead
    // handle makes them do nothing.
    Handle<ScrollRect> self(this);
    if (Scrollbar* h = horizontalScrollbar.get())
        h->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.get(); s && !s->syncing_) s->SetHorizontalNormalizedPosition(v);
        });
    if (Scrollbar* vbar = verticalScrollbar.get())
        vbar->onValueChanged.AddListener([self](float v) {
            if (ScrollRect* s = self.get(); s && !s->syncing_) s->SetVerticalNormalizedPosition(v);
        });
}

}  // namespace df
