#pragma once
// One coin of a coin prize on the turntable: it shows a random quarter of the coin picture, bursts out
// of the prize, waits a moment and flies into the coin counter, which then shows the new amount.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace df {

class LuckPanel;

class LuckCoin : public Component {
  public:
    static constexpr Vec2 kCounterPos{325.0f, 575.0f};

    Vec2 endPos = kCounterPos;  // the anchored position of the coin counter
    Handle<LuckPanel> lp;       // found in the scene when the creator leaves it empty

    // After the creator set the fields: picks the quarter, hides, and starts the flight 0.5 s later.
    void Start() override;
    void StartFly();
    Routine Fly();

  private:
    void MoveTo(Vec2 position);
};

}  // namespace df
