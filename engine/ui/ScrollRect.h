#pragma once
// A scroll view: a content rectangle dragged inside a viewport (usually masked), kept from leaving it
// when clamped. A press that turns into a drag scrolls and does not click the button it began on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UIEvent.h"

namespace df {

class ScrollRect : public Component, public IDragHandler {
  public:
    enum class MovementType { Unrestricted, Clamped };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;  // this object's rectangle when unset
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;
    UIEvent<Vec2> onValueChanged;

    // 0 shows the left or bottom end of the content, 1 the right or top end.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(const Vec2& p);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);

    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;
    void Start() override;

  private:
    struct Box {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    RectTransform* view() const;
    bool ContentAndView(Box& contentBox, Box& viewBox) const;
    void MoveContent(const Vec2& viewDelta);
    void SetAxis(int axis, float v);
    void Clamp();
    void Changed();

    bool syncing_ = false;
};

}  // namespace df
