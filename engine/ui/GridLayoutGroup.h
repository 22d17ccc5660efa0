#pragma once
// Places the active children of its object in a grid of equal cells (shop tiles, the stage strip).
// The layout pass applies it before the children are placed, so they always sit in their cells.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Text.h"

namespace df {

struct ParentRect;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayoutGroup : public Component {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    // Places the children inside this object's rectangle (its size and pivot).
    void Apply(const ParentRect& self);
    // Applies with this object's current rectangle.
    void SetLayout();
};

}  // namespace df
