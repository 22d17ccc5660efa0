#pragma once
// A value between a minimum and a maximum shown by a fill and a handle (the stirring slider, the
// timing bar). Code sets it; a press or a drag on it sets it from the pointer.

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SlideControl.h"
#include "engine/ui/UIEvent.h"

namespace df {

class Slider : public SlideControl {
  public:
    Handle<RectTransform> fillRect;
    Handle<RectTransform> handleRect;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override { UpdateVisuals(); }

  private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const Vec2& screen) override;

    float value_ = 0.0f;
};

}  // namespace df
