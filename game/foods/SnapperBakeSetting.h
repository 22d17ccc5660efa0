#pragma once
// On every cake template ("SnapperBakePrefab/" + model name): the steam of the fresh cake and the toon
// ramp the cake's material takes when it is shown.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class ParticleEffect;

class SnapperBakeSetting : public Component {
  public:
    Handle<ParticleEffect> reqi;  // steam rising from the fresh cake
    float rampThreshold = 0;      // 0 leaves the material's value
    float rampSmoothing = 0;      // 0 leaves the material's value
    Plane tempPlane;              // kept from the template; nothing reads it

    // Shows and plays the steam, then the material's ramp.
    void PlayReQiFx();
    void LoadingNormalTexture();
};

}  // namespace df
