/*
 * Wraps widget properties as getter and setter pairs for the generic To tween. The lambdas capture
 * a bare pointer to the widget, so that widget is also passed as the last argument, tying the
 * tween to its lifetime. Properties with a setter are written through it, while colour and group
 * alpha are plain fields written directly.
 */
#include "engine/ui/UITweens.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace df {

// Touches only the alpha channel, so the graphic's red, green and blue can change meanwhile.
TweenHandle DOFade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return To([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, alpha, duration, g);
}

TweenHandle DOFade(CanvasGroup& group, float alpha, float duration) {
    CanvasGroup* g = &group;
    return To([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, duration, g);
}

// Writes all four channels, alpha included, so a DOFade running on the same graphic competes with
// it and the later write in a frame wins.
TweenHandle DOColor(Graphic& graphic, const Color& color, float duration) {
    Graphic* g = &graphic;
    return To([g] { return g->color; }, [g](const Color& c) { g->color = c; }, color, duration, g);
}

TweenHandle DOFillAmount(Image& image, float amount, float duration) {
    Image* i = &image;
    return To([i] { return i->fillAmount(); }, [i](const float& v) { i->SetFillAmount(v); }, amount, duration,
              i);
}

TweenHandle DOAnchorPos(RectTransform& rect, const Vec2& to, float duration) {
    RectTransform* r = &rect;
    // The 2D position travels as a Vec3 with z = 0, and z is dropped again on writing.
    return To([r] { return Vec3(r->anchoredPosition(), 0.0f); },
              [r](const Vec3& v) { r->SetAnchoredPosition(Vec2(v)); }, Vec3(to, 0.0f), duration, r);
}

TweenHandle DOAnchorPosX(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return To([r] { return r->anchoredPosition().x; },
              [r](const float& x) {
                  // y is read afresh at each step, not captured at the start, so DOAnchorPosY or
                  // other code can move the widget vertically at the same time.
                  r->SetAnchoredPosition({x, r->anchoredPosition().y});
              },
              to, duration, r);
}

TweenHandle DOAnchorPosY(RectTransform& rect, float to, float duration) {
    RectTransform* r = &rect;
    return To([r] { return r->anchoredPosition().y; },
              [r](const float& y) {
                  r->SetAnchoredPosition({r->anchoredPosition().x, y});
              },
              to, duration, r);
}

TweenHandle DOSizeDelta(RectTransform& rect, const Vec2& to, float duration) {
    RectTransform* r = &rect;
    return To([r] { return Vec3(r->sizeDelta(), 0.0f); }, [r](const Vec3& v) { r->SetSizeDelta(Vec2(v)); },
              Vec3(to, 0.0f), duration, r);
}

// Each step goes through SetValue, so the slider's listeners hear the changes along the way, and
// its range and whole-number rounding apply. With wholeNumbers set, a tween from 0 to 3 moves in
// whole steps and notifies only when the rounded value changes.
TweenHandle DOValue(Slider& slider, float to, float duration) {
    Slider* s = &slider;
    return To([s] { return s->value(); }, [s](const float& v) { s->SetValue(v); }, to, duration, s);
}

}  // namespace df
