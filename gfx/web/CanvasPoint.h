#pragma once
// Where a pointer on the page's canvas lands on the game's screen. Nothing of the browser here, so the
// native tests hold it too.

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace df {

// A point in CSS pixels from the canvas's top left (cssWidth x cssHeight on the page) as the centre of
// the drawing-buffer pixel under it (width x height), from the bottom left as the game counts; points
// off the canvas (a release outside it) land on its nearest edge pixel.
inline Vec2 CanvasPointToScreen(double cssX, double cssY, double cssWidth, double cssHeight, int width, int height) {
    const double sx = cssWidth > 0 ? width / cssWidth : 1.0;
    const double sy = cssHeight > 0 ? height / cssHeight : 1.0;
    const double x = std::clamp(std::floor(cssX * sx), 0.0, std::max(0.0, width - 1.0));
    const double y = std::clamp(std::floor(cssY * sy), 0.0, std::max(0.0, height - 1.0));
    return Vec2(static_cast<float>(x + 0.5), static_cast<float>(height - y - 0.5));
}

}  // namespace df
