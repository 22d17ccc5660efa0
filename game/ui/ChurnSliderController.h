#pragma once
// The stirring bar of the in-level panel: a fill for the time stirred and three pictures of the cup that
// turn into McFlurries as the stirring goes on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Sprite.h"

namespace df {

class Image;

class ChurnSliderController : public Component {
  public:
    std::vector<SpritePtr> drinkIcons;  // at least one more than there are images
    std::vector<Handle<Image>> drinkImages;
    Handle<Image> timeTiao;

    // Hides itself with every picture at its first sprite and the fill empty.
    void Start() override;
    // t is the stirred fraction (0..1).
    void SetTimeValue(float t);
};

}  // namespace df
