#pragma once
// A coin that spins on its own.

#include "engine/core/Component.h"
#include "game/level/GamePhase.h"

namespace df {

class CoinController : public Component {
  public:
    CoinAniType coinAniType = CoinAniType::Horizontal;

    void Update() override;
};

}  // namespace df
