#pragma once
// The result panel at the end of a level: the level label, the ordered food's picture, three score
// bars with a star each, the row of earned stars and the coins earned.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"
#include "game/ui/ResultScore.h"

namespace df {

class ResultPanelUI : public Component {
  public:
    Handle<GameObject> startCoinPos, targetCoinPos;
    Handle<GameObject> starGroup;      // child i: child 0 the flash, child 1 the star
    Handle<GameObject> ProgressGroup;  // three children with a ProgressController
    Handle<Text> resultLevelText, addCoinText;
    Handle<Image> targetPopsicleIcon;
    Handle<Button> continueBtn, resetBtn;

    int coinNum = 0;
    int gameLevel = 0;
    bool isMakePopsicle = false, isMakeSnapperBake = false, isMakeMcFlurry = false,
         isMakeConeIceCream = false;

    // Set by the level controller before OnInit: the current level record and its font.
    const LevelData* levelData = nullptr;
    std::string curFont;
    // Sends "um_get_star" (GameManager.Event); the level controller wires it.
    std::function<void(const std::string& name, const std::string& value)> sendEvent;

    // Fills and animates the panel and pays the coins.
    void OnInit();
    // The bars, the handling star, the result events and the star row.
    void SettingProgress();
    // Shows the continue button and the coin group.
    Routine ButtonShowInvoke();
    // Flies a number of coin images chosen by the level number (the coins were paid in OnInit).
    void SettingLevelReward();
    void FlyCoins(int count);
    void HapticsInvoke();
    void SetCoinText();

    // TapPanel.SetCoins(true): the counter bumps to the new total; the level controller wires it.
    std::function<void()> setCoins;

    TargetFood food() const;
    const ResultBars& bars() const { return bars_; }

  private:
    Routine LightStars();
    void FillBar(int index);

    ResultBars bars_;
};

}  // namespace df
