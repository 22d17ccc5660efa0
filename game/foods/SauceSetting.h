#pragma once
// On the coating object of the dip: its normal map and toon ramp. The coating is a shell around the
// popsicle's body; the visible coat is the piece cut off below the sauce surface.

#include <string>

#include "engine/core/Component.h"

namespace df {

class GameObject;

class SauceSetting : public Component {
  public:
    // How much larger than the body the shell is, around the body's centre.
    static constexpr float kShellScale = 1.06f;

    std::string normalName;
    float rampThreshold = 0, rampSmoothing = 0;

    void LoadingNormalTexture();
    // Gives the shell the body's shape (when the template carries no mesh of its own) and the body's
    // world pose, so any popsicle model gets a coat that fits.
    void FitTo(GameObject& body);
};

}  // namespace df
