#pragma once
// A sprite drawn in the widget's rectangle, tinted by its colour; a filled image shows only part of
// it (score bars, the timing slider's zones, gauges).

#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ImageFill.h"
#include "engine/ui/Sprite.h"

namespace df {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic {
  public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;  // see the origin enums of ImageFill.h
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Kept within 0..1, so a bar asked to fill past full reads back as full.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    // The sprite's name, or empty without a sprite.
    const std::string& spriteName() const;
    // The drawn part of the rectangle in the widget's local units, a fan around its first point;
    // the whole rectangle unless the image is filled.
    std::vector<Vec2> VisibleRegion() const;
    // The size of the sprite's pixel rectangle, in reference units.
    void SetNativeSize();

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace df
