/*
 * Looks up a graphic's rectangle, root canvas and combined alpha from its object on every call, so
 * nothing is cached here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace df {

RectTransform* Graphic::rectTransform() const {
    return RectOf(*gameObject());
}

Canvas* Graphic::canvas() const {
    return Canvas::RootCanvasOf(*gameObject());
}

float Graphic::EffectiveAlpha() const {
    return color.a * CanvasGroup::GroupAlphaOf(*gameObject());
}

}  // namespace df
