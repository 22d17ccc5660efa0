#pragma once
// The timing slider of the freeze: the time bar and the front-good, perfect and back-good zones, each
// zone image filling from the far end so that it starts at its mark. The bar is 410 units wide.

#include "engine/core/Component.h"

namespace df {

class Image;
class Scrollbar;

class MouldSliderController : public Component {
  public:
    static constexpr float kBarWidth = 410;

    Handle<Image> timeTiao;  // the time bar; its scrollbar sits on the same object
    Handle<Image> frontgoodTiao, perfectTiao, backgoodTiao;
    Handle<Image> perfectImage;  // the perfect marker

    // Lays out the zones; marks out of order are logged and leave the slider as it was.
    void OnInit(float frontGoodValue, float perfectValue, float backGoodValue);
    void SetTimeValue(float timeValue);
    // The perfect marker grows to 1.2 times its size.
    void IncreaseScale();
};

}  // namespace df
