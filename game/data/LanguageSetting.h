#pragma once
// On a language button: stores its language and rebuilds the level scene in it.

#include <string>

#include "engine/core/Component.h"

namespace df {

class LanguageSetting : public Component {
  public:
    std::string languageCode = "en";

    // Bound to the button's click in the scene.
    void SetLanguage();
    // Makes SetLanguage callable by name before any click can reach the button.
    void Awake() override;
};

}  // namespace df
