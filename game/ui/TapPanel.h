#pragma once
// The in-level panel over the level scene: level label and coins, the start prompt, the rows of choice
// buttons, the step prompts and next-step buttons, the target picture and the result container.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/data/LevelData.h"

namespace df {

class Animator;
class Button;
class GameObject;
class Image;
class RateGame;
class SetContentByLanguage;
class Text;
class Transform;

class TapPanel : public Component {
  public:
    // --- Set by the scene ---
    Handle<GameObject> results;  // carries ResultPanelUI and a canvas group
    Handle<GameObject> EmitterButtons, ModelButtons, SeasoningButtons;
    Handle<GameObject> GlassButtons, SpoonButtons;
    Handle<GameObject> targetFoodBg;
    Handle<GameObject> HoldToOpen;  // first child: its text
    Handle<GameObject> emitterTag;
    Handle<GameObject> gapFiller;
    Handle<Image> finger;
    Handle<GameObject> tasteTipsGroup;  // TasteTipsGroupController
    Handle<GameObject> Coin, Level;
    Handle<GameObject> OpenMouldSliderParent;  // MouldSliderController
    Handle<GameObject> failPanel;
    Handle<Image> mask;
    Handle<GameObject> FinishOpenBtn;
    Handle<GameObject> ShopButton, GoUpgradeBtn, ResetBtn, SettingBtn, CancelBtn, TipsImg;
    Handle<GameObject> rewardPanel, vipT;
    Handle<Image> VipImage;
    Handle<Image> decorationTipBg, chooseAnyDipBg;
    Handle<Text> levelText, coinsText;
    Handle<Text> tasteTips, modelTips, glassTips, spoonTips;
    Handle<Text> holdToHeat, holdToFreeze, rotateToStir;
    Handle<Button> toNextBtn, toAddSeasoningBtn, toAddCuiPiBtn, toShakeBtn;
    Handle<Button> resetBtn, skipIt;
    Handle<GameObject> unlockPanel;
    Handle<GameObject> UpgradeCotrol;  // the scene-upgrade button logic comes with scene upgrades
    Handle<RateGame> rateGamePanel;
    std::string popsicleTasteButtonBg, snapperBakeTasteButtonBg;  // sprite paths

    // --- Set at run time ---
    LevelData levelData;
    bool isMakePopsicle = false, isMakeSnapperBake = false, isMakeMcFlurry = false, isMakeConeIceCream = false;
    Handle<SetContentByLanguage> setContent;
    Handle<Animator> coinsAnim;
    float shakeBtnDeltaX = 200;
    Vec3 shakeBtnOriginPos{0};
    Vec3 cameraCenterToModelDelta{0};
    TweenHandle toButtonTween;
    std::vector<int> rewardLevelPopsicleLst;

    // Prepares the panel at level start.
    void OnInit();
    void InitModelUI();
    // Fills the taste row for pour step index.
    void InitPopsicleUI(int index);
    void InitGlassUI();
    void InitSpoonUI();
    void InitSeasoningUI();
    void InitTargetPopsicle();
    void initShowContentByLanguage();
    void initTextFont();
    void SetCoins(bool play);
    void toNext(bool isCome);
    void toAddSeasoning(bool isCome);
    void toAddCuiPi(bool isCome);
    void toShake(bool isCome);
    void ToButtonShowAni(Transform& buttonTrans, bool isEnable);
    void TasteTipsGroupShow(bool enable);
    void SettingTasteTipIcon(const std::string& tastePath);
    void SettingTastTipFillValue(float fillValue);
    float GetTasteTipsFillValue() const;
    void SettingOpenMouldTimeSlider(float timeValue);
    void ToggleHoldToHeat(bool enable);
    void EmitterTagEnable(bool isOn);
    // Puts the emitter marker on screen over the nozzle (GameManager.emitterTagPos).
    void EmitterTagFollow();
    void shouCuiPiOperate();
    // The sprite name shown by button index of a row (its first child's image).
    std::string GetSpriteName(Transform& buttonGroup, int index) const;
    // Opens the result panel at the end of the level.
    void OnResult();
    Routine FadeIn();
    void ResultPanelFlyCoin();
    // False while the rating prompt is on screen.
    bool isNextOnClick() const;
    void IsInitGoUpgradeBtn();
    void InitActiveTips();
    void SetActiveTips(bool active);
    // Destroys the scene object "DisableUpgradeBtn" when there is one; the upgrade control itself comes
    // with scene upgrades.
    void DestroyDisableUpgradeBtn();
    void UpdateUpgradeBtn();
    void StartGame();
    void ShowSkipIt();
    void ClickButtonAni(Transform& parent);

    void Awake() override;
    void Start() override;

  private:
    // The reward level's start panel, badge and skip button; run once before the first frame.
    void RewardLevelStart();
    static void SetText(GameObject* holder, const std::string& text);
    bool rewardStarted_ = false;
};

}  // namespace df
