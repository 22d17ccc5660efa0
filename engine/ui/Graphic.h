#pragma once
// Something the canvas draws: a colour (with alpha) and whether it catches the pointer. Images, raw
// images and texts are graphics; only graphics are hit by the pointer.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class RectTransform;
class Canvas;

class Graphic : public Component {
  public:
    Color color = Color::White();
    // Off for decorations that must let touches through to what lies below.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // The outermost canvas above this graphic, or null when it is not on a canvas.
    Canvas* canvas() const;
    // Colour alpha times the alpha of every canvas group above.
    float EffectiveAlpha() const;
};

}  // namespace df
