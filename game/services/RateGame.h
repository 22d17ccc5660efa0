#pragma once
// The rating prompt of the level scene: at the listed levels it holds the move to the next level
// until the player rates the game or declines.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace df {

class RateGame : public Component {
  public:
    static constexpr float kShowDelay = 0.5f;

    // The inner panel that pops in.
    Handle<GameObject> rateGame;
    // True for each new level scene (even while the prompt's object starts hidden); false after an answer.
    bool isShow = true;

    void Start() override { isShow = true; }

    // True when the prompt is being shown: the next-level step waits.
    bool IsDisplayPanel();
    void OnRateGame();
    void CancelBtnOnClick();
    void GoRateGameBtnOnClick();

  private:
    void Answer();
};

}  // namespace df
