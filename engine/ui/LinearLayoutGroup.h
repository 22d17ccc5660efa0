#pragma once
// Lines up the active children of its object one after another, each at its own size: digits of a
// percentage in a row, a column of labels. Horizontal runs left to right, vertical top to bottom.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Text.h"

namespace df {

struct ParentRect;

class LinearLayoutGroup : public Component {
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    bool vertical() const { return vertical_; }
    // Places the children inside this object's rectangle (its size and pivot).
    void Apply(const ParentRect& self);
    void SetLayout();

  protected:
    explicit LinearLayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

}  // namespace df
