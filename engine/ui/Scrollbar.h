#pragma once
// A handle that slides along a track: value 0..1 and the handle's share of the track (the timing
// bar's marker, a scroll view's bar).

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SlideControl.h"
#include "engine/ui/UIEvent.h"

namespace df {

class Scrollbar : public SlideControl {
  public:
    Handle<RectTransform> handleRect;
    int numberOfSteps = 0;  // 0 or 1: continuous
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float size() const { return size_; }
    void SetSize(float s);

    void Awake() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screen) override;

    float value_ = 0.0f;
    float size_ = 0.2f;
};

}  // namespace df
