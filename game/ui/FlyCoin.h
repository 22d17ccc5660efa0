#pragma once
// One coin image flying from the result panel to the coin counter.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace df {

class FlyCoin : public Component {
  public:
    Vec3 startPos{0.0f}, targetPos{0.0f};  // world positions
    float range = 10.0f;                   // scatter of the start point
    float duration = 1.0f;
    float timer = 0.0f;
    bool isStart = false;

    // Runs after the creator set the fields: to the start, hidden, started after a random delay.
    void Start() override;
    void Update() override;
    void StartFly();

  private:
    bool arrived_ = false;
};

}  // namespace df
