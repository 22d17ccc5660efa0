#pragma once
// The in-level panel over the level scene: level label and coins, the start prompt, the rows of choice
// buttons, the step prompts and next-step buttons, the target picture and the result container.

#include "engine/core/Component.h"

namespace df {

class GameObject;
class RateGame;

class TapPanel : public Component {
  public:
    // Widgets the level controller shows and hides itself (the scene-upgrade view).
    GameObject *ResetBtn = nullptr, *SettingBtn = nullptr, *Level = nullptr, *HoldToOpen = nullptr,
               *GoUpgradeBtn = nullptr, *ShopButton = nullptr, *CancelBtn = nullptr;
    RateGame* rateGamePanel = nullptr;

    // Prepares the panel at level start.
    void OnInit();
    // Opens the result panel at the end of the level.
    void OnResult();
    // False while the rating prompt is on screen.
    bool isNextOnClick() const;
    // Puts the emitter marker on screen over the nozzle (GameManager.emitterTagPos).
    void EmitterTagFollow();
};

}  // namespace df
