#pragma once
// The rectangle of a widget: anchors in its parent's rectangle, a pivot, a size and an anchored
// position, in the canvas's reference units. The object's Transform stays the truth for scale and
// rotation, and carries the position the rectangle implies, so a widget's world position is in screen
// pixels and transform tweens move widgets as they move anything else. Moving the Transform directly
// (a local move tween) is taken up as a new anchored position at the next read.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ScreenAffine.h"

namespace df {

class GameObject;
class Transform;
class Graphic;
class CanvasGroup;
class Mask;
class GridLayoutGroup;
class LinearLayoutGroup;
class Canvas;
class Selectable;

// What a child needs to know of its parent's rectangle.
struct ParentRect {
    Vec2 size{0.0f};
    Vec2 pivot{0.5f};
};

class RectTransform final : public Component {
  public:
    // The UI parts on the same object, found once and kept until the object's components change.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        Mask* mask = nullptr;
        GridLayoutGroup* grid = nullptr;
        LinearLayoutGroup* line = nullptr;
        Canvas* canvas = nullptr;
        Selectable* selectable = nullptr;
    };

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(const Vec2& v);
    void SetAnchorMax(const Vec2& v);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& v);
    void SetSizeDelta(const Vec2& v);
    void SetAnchoredPosition(const Vec2& v);
    // Size along one axis (0 x, 1 y) whatever the anchors, by changing sizeDelta.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own local units: origin at the pivot.
    Vec2 size() const;
    Vec2 rectMin() const { return -pivot_ * size(); }
    Vec2 rectMax() const { return (Vec2(1.0f) - pivot_) * size(); }

    // Screen pixels (origin bottom left), through the whole parent chain.
    ScreenAffine screenAffine() const;
    Vec2 ScreenCenter() const;
    // Bottom left, top left, top right, bottom right.
    void GetScreenCorners(Vec2 out[4]) const;
    bool ContainsScreenPoint(const Vec2& screen) const;

    // The rectangle of the parent as this one sees it (zero size when the parent has none).
    ParentRect parentRect() const;
    // Brings the anchored position and the Transform into agreement under the given parent rectangle;
    // the layout pass calls it top-down so nothing is computed twice.
    void Resolve(const ParentRect& parent);
    Vec2 SizeIn(const ParentRect& parent) const {
        return parent.size * (anchorMax_ - anchorMin_) + sizeDelta_;
    }

    // Placement by a layout group: point anchors, a size and an anchored position in one step.
    void ApplyLayout(const ParentRect& parent, const Vec2& anchor, const Vec2& size, const Vec2& anchored);

    // The canvas drives its root rectangle: no anchors apply to it.
    void SetDriven(bool driven) { driven_ = driven; }
    bool driven() const { return driven_; }

    const Parts& parts() const;

    void Awake() override;

  private:
    Vec2 AnchorReference(const ParentRect& parent) const;
    void Write(const Vec2& local);

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 sizeDelta_{100.0f};
    Vec2 anchored_{0.0f};
    Vec2 written_{0.0f};  // the local position last written, to notice direct moves
    bool synced_ = false;
    bool driven_ = false;
    mutable Parts parts_;
    // Components are only appended or erased, so the count and the newest id change with any change.
    mutable std::size_t partsCount_ = 0;
    mutable ObjectId partsLast_{};
};

// The rect of an object, or null when it is not an interface object.
RectTransform* RectOf(const GameObject& object);
// A new interface object with a rectangle under parent (its local values at zero).
GameObject* CreateUIObject(std::string name, Transform* parent, const Vec2& size = Vec2(100.0f));

}  // namespace df
