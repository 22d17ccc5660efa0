#pragma once
// The short-lived title over the food after a judged step: good, great, perfect or oops, or a
// percentage made of number sprites.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/data/GameTypes.h"
#include "game/level/GamePhase.h"

namespace df {

class CelebrationController : public Component {
  public:
    Handle<GameObject> NumberParent;  // receives the digit images of a percentage
    Handle<Image> celebrateImg;
    SpritePtr goodImage, greatImage, perfectImage, failImage;
    bool isFirst = false;

    // The effect replayed on a perfect; the level controller's perfectFx.
    Handle<GameObject> perfectFx;

    // Loads the four titles in the stored language.
    void Awake() override;

    // Title by a timing value against the level's opening marks (from GameManager::instance).
    void CreatCelebrationValueImage(float value);
    // Title and percentage by a pour's fill value (85 is exact).
    void CreatPictureByValue(int value);

    // What the last call showed, for the caller and tests.
    CelebrationType shown() const { return shown_; }
    const std::string& shownNumber() const { return number_; }

  private:
    void ReplayPerfect();
    void MakeDigits(const std::string& folder, const std::string& number);

    CelebrationType shown_ = CelebrationType::Good;
    std::string number_;
};

}  // namespace df
