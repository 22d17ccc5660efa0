#pragma once
// The screen after the result panel: counts the level towards the item being earned, fills its
// picture, grants it (or offers it for a rewarded video) and sends the player on.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/UnlockProgress.h"

namespace df {

class UnlockPanel : public Component {
  public:
    static inline UnlockPanel* _instance = nullptr;

    Handle<Image> lockBgImage_lockPanel, unlockImage_lockPanel, unlockImage_unlockPanel;
    Handle<Text> unlockDegreeText, unlockText;
    Handle<Text> lockNameText;  // the coming item's name over its picture while it is still locked
    Handle<GameObject> unlock_bg, adButton, notAdButton, light_gb;
    Handle<GameObject> box;  // holds a grid layout
    Handle<Button> nextButton;
    bool isNext = false;

    // Wired by the level scene: TapPanel.ResultPanelFlyCoin, GameManager.HideGameManagerScene and
    // GameManager.BtnOnClickNextLevel.
    std::function<void()> flyCoin, hideGameManagerScene, nextLevel;

    ~UnlockPanel() override;
    void Awake() override;
    void OnDestroy() override;

    // Once per level: flies the coins and opens the panel 1 s later.
    void UnlockUI();
    // Counts the level and shows the panel.
    void UnlockUI_();
    // The fill animation, then the buttons.
    Routine LockGoodsImageUp(Handle<Image> image, UnlockGoods* goods, Handle<Text> text);
    // The video button: the offered item is owned once the video has been watched.
    void LockAd();
    // The continue buttons: the next level, by the turntable scene on a turntable level.
    void ContinueOnClick();
    void ChangeLuckScene();
    void ChangeShopScene();

    // What the last opening showed (for the caller and tests).
    const UnlockProgress& progress() const { return progress_; }

  private:
    void BuildStrip();
    void AddLuckRedirect();
    void Continue(const char* why);

    UnlockProgress progress_;
    bool toLuck_ = false;
};

}  // namespace df
