#pragma once
// One walk over a canvas's tree, parents before children, that keeps every rectangle in agreement with
// its parent and knows where each widget lands on screen. The pointer test walks the same tree from
// the top-most widget down and stops at the first hit, so its cost is one pass at worst.

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenAffine.h"

namespace df {

class Canvas;
class Graphic;

// What the renderer draws, bottom first.
struct UIDrawItem {
    const Graphic* graphic = nullptr;
    ScreenAffine affine;  // the graphic's local units to screen pixels
    Vec2 rectMin{0}, rectMax{0};
    ScreenRect clip;
    float alpha = 1.0f;           // colour alpha times the canvas groups'
    Color tint = Color::White();  // the state of a button on the same object
};

class CanvasWalker {
  public:
    static void Layout(Canvas& canvas);
    // The top-most raycast-target graphic under a screen point over all canvases, or null.
    static Graphic* Raycast(const Vec2& screen);
    static Graphic* Raycast(Canvas& canvas, const Vec2& screen);
    static void CollectDrawList(Canvas& canvas, std::vector<UIDrawItem>& out);
    // Every root canvas, in draw order.
    static void CollectDrawList(std::vector<UIDrawItem>& out);
};

}  // namespace df
