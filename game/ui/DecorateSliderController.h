#pragma once
// The arrow slider of the glass-and-spoon step: four stacked bars draw the zones, an arrow sweeps the
// bar back and forth every 2 s while the spoon swings sideways with it, and a touch stops both.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/tween/Tween.h"

namespace df {

class Image;

class DecorateSliderController : public Component {
  public:
    static constexpr float kLegSeconds = 2.0f;
    static constexpr float kArrowY = -366.0f;

    Handle<Image> frontGoodTiao, perfectTiao, backGoodTiao, endWhiteTiao;
    Handle<Image> jiantou;  // the arrow
    TweenHandle tween, tween2;
    float jiantouMoveLength = 0;
    float spoonMoveLength = 0;

    void Start() override;
    void OnInit(float frontGood, float perfect, float backGood, float endWhite, Transform* targetSpoon);
    void RepeatTrip(float duration, Transform* targetSpoon, float delta, float delta2);
    float GetCurPercent() const;
    Routine StopLocate();

  private:
    bool started_ = false;
};

}  // namespace df
