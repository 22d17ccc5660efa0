#pragma once
// On a language button: stores its language and rebuilds the level scene in it (a scene that must not
// be rebuilt writes its texts again instead).

#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace df {

class LanguageSetting : public Component {
  public:
    std::string languageCode = "en";
    // Set by a scene that keeps its state (the turntables): called in place of loading the level scene.
    std::function<void()> reapply;

    // Bound to the button's click in the scene. The language already shown changes nothing.
    void SetLanguage();
    // Makes SetLanguage callable by name before any click can reach the button.
    void Awake() override;
};

}  // namespace df
