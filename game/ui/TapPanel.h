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
class ChurnSliderController;
class DecorateSliderController;
class GameObject;
class Image;
class RateGame;
class SetContentByLanguage;
class Text;
class Transform;
class UpgradeBtnControl;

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
    Handle<GameObject> UpgradeCotrol;  // the upgrade view's button (UpgradeBtnControl)
    Handle<RateGame> rateGamePanel;
    Handle<ChurnSliderController> churnSliderController;        // the stirring bar
    Handle<DecorateSliderController> decorateSliderController;  // the spoon's arrow slider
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
    // The shake button's slide in or out; the next one stops it.
    TweenHandle shakeBtnTween;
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
    // The pour prompt: "HOLD TO SQUEEZE" under the taste markers that stand below the mould.
    void ShowHoldToSqueeze();
    // Stops the spoon's arrow (it hides half a second later) and returns where it stood, 0..1.
    float StopLocateAndGetPercent();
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
    // Destroys the scene object "DisableUpgradeBtn" (the greyed price beside the free offer), if any.
    void DestroyDisableUpgradeBtn();
    // After a purchase: the copy goes and the upgrade button lays itself out for the next upgrade.
    void UpdateUpgradeBtn();
    // The upgrade view is open: the upgrade button lays itself out.
    void StartUpgradeScene();
    // The free upgrade has become available while the view shows the greyed price: lay out again.
    void FreeUpgradeUpdate();
    UpgradeBtnControl* UpgradeControl() const;
    void StartGame();
    void ShowSkipIt();
    void ClickButtonAni(Transform& parent);

    void Awake() override;
    void Start() override;

  private:
    // The reward level's start panel, badge and skip button; run once before the first frame.
    void RewardLevelStart();
    static void SetText(GameObject* holder, const std::string& text);
    // Shows the shade behind the result and fades it up to its own alpha.
    void FadeInMask();
    bool rewardStarted_ = false;
    float maskAlpha_ = -1;  // the shade's alpha as built
};

}  // namespace df
