#pragma once
// Tween shortcuts for widgets, on top of the generic value tweens; each dies with its widget.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace df {

class Graphic;
class Image;
class CanvasGroup;
class RectTransform;
class Slider;

TweenHandle DOFade(Graphic& graphic, float alpha, float duration);
TweenHandle DOFade(CanvasGroup& group, float alpha, float duration);
TweenHandle DOColor(Graphic& graphic, const Color& color, float duration);
TweenHandle DOFillAmount(Image& image, float amount, float duration);
TweenHandle DOAnchorPos(RectTransform& rect, const Vec2& to, float duration);
TweenHandle DOAnchorPosX(RectTransform& rect, float to, float duration);
TweenHandle DOAnchorPosY(RectTransform& rect, float to, float duration);
TweenHandle DOSizeDelta(RectTransform& rect, const Vec2& to, float duration);
TweenHandle DOValue(Slider& slider, float to, float duration);

}  // namespace df
