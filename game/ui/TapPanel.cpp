/*
 * Runs the in-level interface: prompts, choice rows, gauges, the next-step buttons, the result
 * panel and the reward-level screen. Awake and Start take care of the reward screen, while OnInit
 * copies the level and the kind of food from GameManager and puts every widget in its opening
 * state. During play, other code calls in to fill a row, move a gauge or bring a button in or out.
 * OnResult then hands the level's data and two callbacks to the result panel and fades it in.
 * Widgets are mostly shown and hidden rather than created, so each step has to undo what the
 * previous one left visible.
 */
#include "game/ui/TapPanel.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/data/SetContentByLanguage.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/TargetConeIceCreamSetting.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/RateGame.h"
#include "game/services/SDKManager.h"
#include "game/ui/ChoiceRowView.h"
#include "game/ui/ChoiceRows.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/MouldSliderController.h"
#include "game/ui/ResultPanelUI.h"
#include "game/ui/TasteRow.h"
#include "game/ui/TasteTipsGroupController.h"
#include "game/world/GameScene.h"
#include "game/world/UpgradeBtnControl.h"

namespace df {

namespace {

constexpr float kButtonPopDuration = 0.5f;
constexpr float kShakeSlideDuration = 0.5f;
// Seconds from the moment the reward screen is set up until the skip button appears.
constexpr float kSkipDelay = 6.5f;
constexpr float kFadeInDuration = 1.0f;
// The shade behind the result comes up while the panel grows, not at once.
constexpr float kMaskFadeDuration = 0.4f;
// Shared by the next, seasoning and dip buttons, which all appear in the same spot.
const Vec3 kNextButtonsHome{0.0f, -477.0f, 0.0f};
const Vec3 kDipPromptPos{0.0f, -479.0f, 0.0f};
// Below the taste markers under the mould (they reach down to about -255), where the start prompt
// would cover them.
const Vec3 kSqueezePromptPos{0.0f, -340.0f, 0.0f};
const Vec3 kTargetPopsicleOffset{-0.141f, -0.171f, 0.0f};

void Show(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
// Hides the whole object that carries the component, not just the component.
void Show(Component* c, bool active) {
    if (c) c->gameObject()->SetActive(active);
}
// The tips sit in a parent object that is what gets shown and hidden.
void ShowParent(Component* c, bool active) {
    if (c && c->transform().parent()) c->transform().parent()->gameObject()->SetActive(active);
}

// Prompts keep their Text on their first child. Gives null when the holder, the child or the Text
// is absent, so callers have to test the result.
Text* FirstChildText(GameObject* holder) {
    if (!holder || holder->transform().childCount() == 0) return nullptr;
    return holder->transform().GetChild(0)->gameObject()->GetComponent<Text>();
}

// A null result is how the rest of the panel tells a normal level from a reward level.
const RewardLevel* CurrentReward() {
    auto* manage = RewardLevelManage::_instance;
    return manage && manage->isRewardLevel ? manage->rewardLevel : nullptr;
}

void RegisterMethods() {
    static const bool registered = [] {
        Methods::Register("ShowSkipIt", &TapPanel::ShowSkipIt);
        Methods::Register("StartGame", &TapPanel::StartGame);
        Methods::Register("OnResult", &TapPanel::OnResult);
        Methods::Register("ResultPanelFlyCoin", &TapPanel::ResultPanelFlyCoin);
        Methods::Register("toNext", &TapPanel::toNext);
        Methods::Register("toAddSeasoning", &TapPanel::toAddSeasoning);
        Methods::Register("toAddCuiPi", &TapPanel::toAddCuiPi);
        Methods::Register("toShake", &TapPanel::toShake);
        return true;
    }();
    (void)registered;
}

}  // namespace

void TapPanel::SetText(GameObject* holder, const std::string& text) {
    if (Text* t = FirstChildText(holder)) t->text = text;
}

// --- Creation ---

void TapPanel::Awake() {
    RegisterMethods();
    coinsAnim = coinsText->GetComponent<Animator>();
    setContent = GetComponent<SetContentByLanguage>();
    Show(unlockPanel, false);
    shakeBtnDeltaX = 200;
    // The button's place in the scene has to be saved before OnInit parks it to the side. toShake
    // takes both ends of its slide from this value.
    shakeBtnOriginPos = toShakeBtn->transform().localPosition();
    // The reward decision is taken when the scene is created, so the panel can set itself up now.
    RewardLevelStart();
}

void TapPanel::Start() {
    RewardLevelStart();
}

void TapPanel::RewardLevelStart() {
    // Called from both Awake and Start. A call that finds no reward leaves the flag unset, so the
    // later one can still do the work. Once set, the flag prevents a second skip timer.
    if (rewardStarted_) return;
    const RewardLevel* reward = CurrentReward();
    if (!reward) return;
    rewardStarted_ = true;
    Show(resetBtn, false);
    Show(GoUpgradeBtn, false);
    Show(ShopButton, false);
    Show(VipImage, true);
    Show(rewardPanel, true);
    Show(vipT, true);
    // A multiple of 3 reads "x3".
    std::string badge = "x";
    badge += std::to_string(reward->multiple);
    SetText(VipImage->gameObject(), badge);
    Invoke(this, "ShowSkipIt", kSkipDelay, [this] { ShowSkipIt(); });
}

// --- Start of the level ---

void TapPanel::OnInit() {
    GameManager* gm = GameManager::instance;
    if (!gm) {
        Log::Error("TapPanel: no level controller; the panel is not prepared");
        return;
    }
    // These flags come before the calls below, which use them to pick the target's folder, the
    // button backgrounds and the wording of the tips.
    isMakePopsicle = gm->IsMakePopsicle();
    isMakeSnapperBake = gm->IsMakeSnapperBake();
    isMakeMcFlurry = gm->IsMakeMcFlurry();
    isMakeConeIceCream = gm->IsMakeConeIceCream();
    initShowContentByLanguage();
    // Has to be filled before the model row and the target picture are made, as both read it.
    levelData = gm->levelData;

    if (isMakePopsicle || isMakeSnapperBake) InitModelUI();
    InitTargetPopsicle();

    // OnInit leaves the panel's own object inactive. The Show calls that follow set up the parts
    // behind it.
    gameObject()->SetActive(false);
    Show(EmitterButtons, false);
    // Foods other than the popsicle share the snapper bake background. If the sprite cannot be
    // loaded, the buttons keep the one they have.
    SpritePtr bg = Resources::Load<Sprite>(isMakePopsicle ? popsicleTasteButtonBg : snapperBakeTasteButtonBg);
    for (Transform* button : EmitterButtons->transform().children()) {
        if (auto* image = button->gameObject()->GetComponent<Image>(); image && bg) image->sprite = bg;
    }

    for (GameObject* row : {ModelButtons, GlassButtons, SpoonButtons, SeasoningButtons}) Show(row, false);
    Show(mask, false);
    Show(gapFiller, false);
    Show(HoldToOpen, true);
    ShowParent(tasteTips, false);

    rotateToStir->text = L::_("ROTATE TO STIR");
    holdToHeat->text = L::_("HOLD TO HEAT");
    glassTips->text = L::_("PICK YOUR CUP");
    spoonTips->text = L::_("PICK A DECORATION");
    tasteTips->text = L::_(isMakePopsicle ? "CHOOSE A TASTE" : "PICK YOUR FLAVOR");
    modelTips->text = L::_("CHOOSE A MODEL");
    holdToFreeze->text = L::_("HOLD TO FREEZE");
    Show(rotateToStir, false);
    Show(holdToHeat, false);
    Show(holdToFreeze, false);
    ShowParent(glassTips, false);
    ShowParent(spoonTips, false);
    ShowParent(modelTips, false);
    Show(decorationTipBg, false);
    Show(chooseAnyDipBg, false);
    Show(FinishOpenBtn, false);
    Show(failPanel, false);
    Show(finger, true);

    for (Button* b : {toAddCuiPiBtn, toAddSeasoningBtn, toNextBtn, toShakeBtn}) Show(b, false);
    // Parked 200 to the right of its home, so that the first toShake(true) has a distance to
    // slide.
    toShakeBtn->transform().SetLocalPosition(shakeBtnOriginPos + Vec3(shakeBtnDeltaX, 0, 0));
    Show(results, false);
    Show(OpenMouldSliderParent, false);
    TasteTipsGroupShow(false);

    // The pulse loops without end on an object that later prompts reuse, so "HOLD TO DIP" and
    // "HOLD TO SQUEEZE" pulse as well.
    DOScale(HoldToOpen->transform(), 1.1f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    SetText(HoldToOpen, L::_("TAP TO PLAY"));
    levelText->text = L::_("LEVEL") + std::to_string(Store::Get().GetInt(G::GAME_LEVEL, 1));

    for (Button* b : {toNextBtn, toAddSeasoningBtn, toAddCuiPiBtn}) {
        b->transform().SetLocalPosition(kNextButtonsHome);
        // Starting from scale 0 lets ToButtonShowAni grow each button out of nothing.
        b->transform().SetLocalScale(Vec3(0.0f));
    }

    Show(CancelBtn, false);
    Show(UpgradeCotrol, false);
    Show(rateGamePanel, false);
    IsInitGoUpgradeBtn();
    SetCoins(false);
    EmitterTagEnable(false);
    InitSeasoningUI();

    // Comes last because it replaces the level text and hides the prompt that were set above. A
    // reward level is started through StartGame instead of the tap prompt.
    if (CurrentReward()) {
        levelText->text = L::_("REWARD");
        Show(HoldToOpen, false);
    }
}

void TapPanel::initShowContentByLanguage() {
    // The fonts are set even when there is no SetContentByLanguage component to handle the rest.
    initTextFont();
    if (!setContent) return;
    const std::string font = GameManager::instance ? GameManager::instance->curFont : std::string();
    setContent->initTextContent(font);
    setContent->initImageContent();
    setContent->initMaterialTexture();
}

void TapPanel::initTextFont() {
    if (!GameManager::instance) return;
    const std::string& font = GameManager::instance->curFont;
    for (Text* t : std::initializer_list<Text*>{holdToFreeze, holdToHeat, rotateToStir, tasteTips, modelTips,
                                                glassTips, spoonTips, levelText, FirstChildText(HoldToOpen),
                                                FirstChildText(chooseAnyDipBg->gameObject())}) {
        if (t) t->font = font;
    }
}

// --- Choice rows ---

void TapPanel::InitModelUI() {
    if (!G::dc.gd) return;
    // GameManager::instance is used without a test, so the caller must have checked it, as OnInit
    // does.
    const RowContext ctx = ChoiceRows::CurrentContext(GameManager::instance->curTargetFood, &levelData);
    ChoiceRowView::Show(ModelButtons->transform(), ChoiceRows::ModelRow(*G::dc.gd, ctx));
}

void TapPanel::InitPopsicleUI(int index) {
    GameManager* gm = GameManager::instance;
    if (!G::dc.gd || !gm) return;
    const RowContext ctx = ChoiceRows::CurrentContext(gm->curTargetFood, &levelData);
    // The offer depends on the current pour: what is poured, which turn it is and which emitter is
    // active. These values in GameManager must be up to date before the call.
    const TasteStep step{gm->curWaterType, index, gm->curEmitterIndex};
    const TasteOffer offer =
        TasteRow::Fill(*G::dc.gd, ctx, step, TasteRow::LevelTasteIds(levelData, gm->curTargetFood));
    // Cleared before the early return, so an unfilled offer does not leave the previous list
    // behind.
    rewardLevelPopsicleLst.clear();
    if (!offer.filled) return;
    ChoiceRowView::Show(EmitterButtons->transform(), offer);
    // The list grows but does not shrink. With four colours stored and three on offer, the first
    // three are replaced and the fourth stays.
    if (gm->emitterColors.size() < offer.colors.size()) gm->emitterColors.resize(offer.colors.size());
    for (std::size_t i = 0; i < offer.colors.size(); ++i) gm->emitterColors[i] = offer.colors[i];
    // The first pour colours the soft-serve machine's levers like their buttons.
    GameScene* scene = GameScene::instance;
    McEmitterSetting* machine =
        scene && scene->mcEmitterMachine ? scene->mcEmitterMachine->GetComponent<McEmitterSetting>() : nullptr;
    if (offer.setsNozzles && machine) {
        for (std::size_t i = 0; i < offer.colors.size(); ++i)
            machine->SetCaokongColor(static_cast<int>(i), offer.colors[i]);
    }
}

void TapPanel::InitGlassUI() {
    if (!G::dc.gd || !GameManager::instance) return;
    const RowContext ctx = ChoiceRows::CurrentContext(GameManager::instance->curTargetFood, &levelData);
    ChoiceRowView::Show(GlassButtons->transform(), ChoiceRows::GlassRow(*G::dc.gd, ctx));
}

void TapPanel::InitSpoonUI() {
    if (!G::dc.gd || !GameManager::instance) return;
    const RowContext ctx = ChoiceRows::CurrentContext(GameManager::instance->curTargetFood, &levelData);
    ChoiceRowView::Show(SpoonButtons->transform(), ChoiceRows::SpoonRow(*G::dc.gd, ctx));
}

void TapPanel::InitSeasoningUI() {
    if (!G::dc.gd) return;
    Transform& row = SeasoningButtons->transform();
    // The row is told how many buttons the scene holds, so the number of seasonings offered
    // follows from the children of SeasoningButtons.
    ChoiceRowView::Show(
        row, ChoiceRows::SeasoningRow(*G::dc.gd, row.childCount(), Store::Get().GetInt(G::GAME_PRICE, 0)));
}

// Reads the icon on the button's first child, not the button's own background. Gives an empty
// string when the button, the icon or its Image is absent.
std::string TapPanel::GetSpriteName(Transform& buttonGroup, int index) const {
    Transform* button = buttonGroup.GetChild(index);
    if (!button || button->childCount() == 0) return {};
    const Image* image = button->GetChild(0)->gameObject()->GetComponent<Image>();
    return image ? image->spriteName() : std::string();
}

// --- Target picture ---

void TapPanel::InitTargetPopsicle() {
    Show(targetFoodBg, false);
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    const char* folder = isMakeSnapperBake    ? "TargetSnapperBakePrefab/"
                         : isMakeMcFlurry     ? "TargetMcFlurryPrefab/"
                         : isMakeConeIceCream ? "TargetConeIceCream/"
                                              : "TargetPopsiclePrefab/";
    const std::string path = folder + levelData.targetIconName;
    // Tested before Instantiate so that a level without a picture logs the path and carries on
    // without one.
    if (!Resources::FindTemplate(path)) {
        Log::Warning("TapPanel: no target picture template ", path);
        return;
    }
    Transform* parent = gm->GetCurFoodTargetDisplayParent();
    GameObject* target = Instantiate(path, parent, !isMakePopsicle);
    if (target && isMakeConeIceCream) {
        if (auto* cone = target->GetComponent<TargetConeIceCreamSetting>())
            cone->InitVertexColor(levelData.targetConeColorIds, levelData.targetConeLengths);
    }
    // The other foods keep the placement they were created with; the centring below is for the
    // popsicle.
    if (!target || !isMakePopsicle) return;
    // Centre the popsicle in the target camera's picture by its collider bounds.
    Camera* camera = gm->targetFoodCamera;
    const Vec3 viewport = camera->WorldToViewportPoint(target->transform().position());
    // Reuses the target's own depth, so the centre of the view is found on the plane the popsicle
    // is in and the shift moves it only across the picture.
    const Vec3 centre = camera->ViewportToWorldPoint(Vec3(0.5f, 0.5f, viewport.z));
    // Falls back step by step: the collider's centre, then the renderer's, then the object's own
    // position when it has neither.
    Vec3 boundsCentre = target->transform().position();
    if (auto* collider = target->GetComponentInChildren<Collider>(true)) {
        boundsCentre = collider->bounds().center;
    } else if (auto* renderer = target->GetComponentInChildren<Renderer>(true)) {
        boundsCentre = renderer->bounds().center;
    }
    cameraCenterToModelDelta = centre - boundsCentre;
    // The shift was measured in world space but is applied as a local position. That agrees as
    // long as the target starts at its parent's origin and the parent is neither turned nor
    // scaled.
    target->transform().SetLocalPosition(cameraCenterToModelDelta + kTargetPopsicleOffset);
    if (G::dc.gd) {
        if (const ModelBase* model = G::dc.gd->foodModelsDict.Get({TargetFood::Popsicle, levelData.modelId});
            model && model->resultScale != 0) {
            target->transform().SetLocalScale(Vec3(model->resultScale));
        }
    }
}

// --- Coins ---

void TapPanel::SetCoins(bool play) {
    if (play && coinsAnim) {
        // The first play switches the animator on; later plays find it running and fire the
        // trigger. With play false, only the number is refreshed.
        if (coinsAnim->enabled())
            coinsAnim->SetTrigger("blow");
        else
            coinsAnim->SetEnabled(true);
    }
    coinsText->text = G::FormatNum(Store::Get().GetInt(G::GAME_COIN, 0));
}

// --- Next-step buttons ---

void TapPanel::toNext(bool isCome) {
    ToButtonShowAni(toNextBtn->transform(), isCome);
}
void TapPanel::toAddSeasoning(bool isCome) {
    ToButtonShowAni(toAddSeasoningBtn->transform(), isCome);
}
void TapPanel::toAddCuiPi(bool isCome) {
    ToButtonShowAni(toAddCuiPiBtn->transform(), isCome);
}

void TapPanel::ToButtonShowAni(Transform& buttonTrans, bool isEnable) {
    // The three next-step buttons share this one tween. Starting one button stops whichever is
    // still moving, at the size it has reached.
    toButtonTween.Kill(false);
    buttonTrans.gameObject()->SetActive(true);
    Transform* t = &buttonTrans;
    Handle<TapPanel> self(this);
    if (isEnable) {
        // Grows to 1.2 in half a second and settles to 1.0 in another half.
        toButtonTween = DOScale(buttonTrans, 1.2f, kButtonPopDuration).OnComplete([self, t] {
            // Still the last button tween (a newer one would have killed this one).
            if (self) self->toButtonTween = DOScale(*t, 1.0f, kButtonPopDuration);
        });
    } else {
        // The button ends at scale 0, but its object stays active.
        toButtonTween = DOScale(buttonTrans, 0.0f, kButtonPopDuration);
    }
    // The prompt goes away when the next button moves in either direction.
    if (t == &toNextBtn->transform()) Show(HoldToOpen, false);
}

void TapPanel::toShake(bool isCome) {
    Transform& t = toShakeBtn->transform();
    // Already at home, within 0.001 on both axes: a repeated call must not restart the slide.
    if (isCome && std::fabs(t.localPosition().x - shakeBtnOriginPos.x) < 1e-3f &&
        std::fabs(t.localPosition().y - shakeBtnOriginPos.y) < 1e-3f)
        return;
    // Also drops the completion step of a slide-out still under way, which would otherwise hide
    // the button just as it is called back.
    shakeBtnTween.Kill(false);
    if (isCome) {
        toShakeBtn->gameObject()->SetActive(true);
        shakeBtnTween = DOLocalMoveX(t, shakeBtnOriginPos.x, kShakeSlideDuration);
        return;
    }
    // Away it hides: 200 to the right is off a portrait screen's edge, but not off a wider one's.
    Handle<TapPanel> self(this);
    shakeBtnTween =
        DOLocalMoveX(t, shakeBtnOriginPos.x + shakeBtnDeltaX, kShakeSlideDuration).OnComplete([self] {
            if (self) self->toShakeBtn->gameObject()->SetActive(false);
        });
}

void TapPanel::ClickButtonAni(Transform& parent) {
    for (Transform* child : parent.children()) {
        // The resting height is taken once, before anything moves, and both steps count from it. A
        // child at 0 rises to 10 in a second, then sinks to -20 in the next while fading out.
        // Neither the height nor the alpha is put back here.
        const float y = child->localPosition().y;
        DOLocalMoveY(*child, y + 10, 1.0f).OnComplete([child, y] {
            DOLocalMoveY(*child, y + 10 - 30, 1.0f);
            if (auto* image = child->gameObject()->GetComponent<Image>()) {
                Color faded = image->color;
                faded.a = 0;
                DOColor(*image, faded, 1.0f);
            }
        });
    }
}

// --- Gauges, prompts and markers ---

void TapPanel::TasteTipsGroupShow(bool enable) {
    Show(tasteTipsGroup, enable);
}

void TapPanel::SettingTasteTipIcon(const std::string& tastePath) {
    if (auto* gauge = tasteTipsGroup->GetComponent<TasteTipsGroupController>()) gauge->SetIcon(tastePath);
}

void TapPanel::SettingTastTipFillValue(float fillValue) {
    if (auto* gauge = tasteTipsGroup->GetComponent<TasteTipsGroupController>())
        gauge->SetFillValue(fillValue);
}

float TapPanel::GetTasteTipsFillValue() const {
    auto* gauge = tasteTipsGroup->GetComponent<TasteTipsGroupController>();
    // Without a controller the gauge reads as empty.
    return gauge ? gauge->GetFillValue() : 0.0f;
}

void TapPanel::SettingOpenMouldTimeSlider(float timeValue) {
    if (auto* slider = OpenMouldSliderParent->GetComponent<MouldSliderController>())
        slider->SetTimeValue(timeValue);
}

void TapPanel::ToggleHoldToHeat(bool enable) {
    Show(holdToHeat, enable);
}

void TapPanel::EmitterTagEnable(bool isOn) {
    Show(emitterTag, isOn);
    // Positions the tag at once, so it does not appear where it was last left.
    EmitterTagFollow();
}

void TapPanel::EmitterTagFollow() {
    GameManager* gm = GameManager::instance;
    Camera* camera = Camera::main();
    if (!gm || !camera) return;
    // Turns the world point into screen coordinates and drops the depth. It is a single placement,
    // so it has to be repeated while the emitter or the camera moves.
    const Vec3 screen = camera->WorldToScreenPoint(gm->emitterTagPos->position());
    emitterTag->transform().SetPosition(Vec3(screen.x, screen.y, 0.0f));
}

void TapPanel::shouCuiPiOperate() {
    // The start prompt is reused with a new text and place. It has to be switched on again because
    // toNext may have hidden it.
    HoldToOpen->SetActive(true);
    SetText(HoldToOpen, L::_("HOLD TO DIP"));
    HoldToOpen->transform().SetLocalPosition(kDipPromptPos);
}

void TapPanel::ShowHoldToSqueeze() {
    HoldToOpen->SetActive(true);
    SetText(HoldToOpen, L::_("HOLD TO SQUEEZE"));
    HoldToOpen->transform().SetLocalPosition(kSqueezePromptPos);
}

float TapPanel::StopLocateAndGetPercent() {
    if (!decorateSliderController) return 0;
    // Read before the stop routine starts, so the result is the marker's position at the moment of
    // the call.
    const float percent = decorateSliderController->GetCurPercent();
    StartCoroutine(this, decorateSliderController->StopLocate());
    return percent;
}

// --- Result ---

void TapPanel::OnResult() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PauseLoopSfx();
    results->SetActive(true);
    G::PanelShowAni(results->transform(), true);
    if (auto* panel = results->GetComponent<ResultPanelUI>()) {
        // The panel gets a pointer to this object's copy of the level, not a copy of its own, so
        // that copy must stay in place while the panel uses it.
        panel->levelData = &levelData;
        panel->isMakePopsicle = isMakePopsicle;
        panel->isMakeSnapperBake = isMakeSnapperBake;
        panel->isMakeMcFlurry = isMakeMcFlurry;
        panel->isMakeConeIceCream = isMakeConeIceCream;
        if (GameManager::instance) panel->curFont = GameManager::instance->curFont;
        panel->sendEvent = &GameManager::Event;
        Handle<TapPanel> self(this);
        // Lets the result panel refresh the coin counter, with its animation, without knowing this
        // class.
        panel->setCoins = [self] {
            if (self) self->SetCoins(true);
        };
        // All the fields above have to be set before this call, as the panel prepares itself from
        // them.
        panel->OnInit();
    }
    FadeInMask();
    Show(targetFoodBg, false);
    StartCoroutine(this, FadeIn());
    Show(Coin, true);
}

Routine TapPanel::FadeIn() {
    CanvasGroup* group = results->GetComponent<CanvasGroup>();
    if (!group) co_return;
    // The routine outlives the call that started it, so it holds a handle and tests it after each
    // wait in case the panel has been destroyed.
    Handle<CanvasGroup> fade(group);
    fade->alpha = 0;
    float timer = 0;
    while (timer < kFadeInDuration) {
        co_await EndOfFrame{};
        if (!fade) co_return;
        timer += Time::deltaTime();
        // Alpha follows the elapsed time, 0.25 after a quarter of a second. The limit covers a
        // long last frame that overshoots the duration.
        fade->alpha = std::min(1.0f, timer / kFadeInDuration);
    }
    fade->alpha = 1;
}

void TapPanel::FadeInMask() {
    if (!mask) return;
    Show(mask, true);
    // A negative value means the shade's own alpha has not been read yet. It is saved once, before
    // the colour is cleared below; reading it again on a second call could pick up a half-faded
    // value as the target.
    if (maskAlpha_ < 0) maskAlpha_ = mask->color.a;
    Color clear = mask->color;
    clear.a = 0;
    mask->color = clear;
    DOFade(*mask, maskAlpha_, kMaskFadeDuration);
}

void TapPanel::ResultPanelFlyCoin() {
    if (auto* panel = results->GetComponent<ResultPanelUI>()) panel->SettingLevelReward();
}

bool TapPanel::isNextOnClick() const {
    return !rateGamePanel->IsDisplayPanel();
}

// --- Scene-upgrade button ---

void TapPanel::IsInitGoUpgradeBtn() {
    auto& store = Store::Get();
    // An empty value marks the first run. It is overwritten at once, so later levels go on to
    // InitActiveTips.
    if (store.GetString(G::NO_SHOW_UPGRADE_BTN, "").empty()) {
        // The very first level: the player meets the shop and the upgrades later.
        store.SetString(G::NO_SHOW_UPGRADE_BTN, "show");
        Show(GoUpgradeBtn, false);
        Show(ShopButton, false);
        return;
    }
    InitActiveTips();
}

void TapPanel::InitActiveTips() {
    const int next = GameManager::instance ? GameManager::instance->curSceneUpgrade : 0;
    bool affordable = false;
    // A next index above the number of upgrades means none is left, and the marker is then hidden.
    // Having exactly the cost counts as affordable: 200 coins for a cost of 200.
    if (G::dc.gd && next <= static_cast<int>(G::dc.gd->upgradeSceneDict.size())) {
        if (const UpgradeScene* upgrade = G::dc.gd->upgradeSceneDict.Get(next))
            affordable = Store::Get().GetInt(G::GAME_COIN, 0) >= upgrade->cost;
    }
    TipsImg->SetActive(affordable);
}

void TapPanel::SetActiveTips(bool active) {
    const int next = GameManager::instance ? GameManager::instance->curSceneUpgrade : 0;
    // Does not look at the price; that is up to the caller. With no upgrade left, the marker stays
    // as it is.
    if (G::dc.gd && next <= static_cast<int>(G::dc.gd->upgradeSceneDict.size())) Show(TipsImg, active);
}

void TapPanel::DestroyDisableUpgradeBtn() {
    if (GameObject* disabled = GameObject::Find("DisableUpgradeBtn")) Destroy(disabled);
}

void TapPanel::UpdateUpgradeBtn() {
    DestroyDisableUpgradeBtn();
    if (UpgradeBtnControl* control = UpgradeControl()) control->UpgradeBtnUpdate();
}

UpgradeBtnControl* TapPanel::UpgradeControl() const {
    // Looked up on each call, and null once the object or its component is gone. The callers then
    // do nothing.
    GameObject* go = UpgradeCotrol.get();
    return go ? go->GetComponent<UpgradeBtnControl>() : nullptr;
}

void TapPanel::StartUpgradeScene() {
    if (UpgradeBtnControl* control = UpgradeControl()) control->StartUpdate();
}

void TapPanel::FreeUpgradeUpdate() {
    // Only while the upgrade view is open (its go-to button hidden) and the button shows the grey face.
    UpgradeBtnControl* control = UpgradeControl();
    GameObject* go = GoUpgradeBtn.get();
    if (control && control->ubs == UpgradeBtnTag::disable && go && !go->activeInHierarchy()) control->StartUpdate();
}

// --- Reward level ---

void TapPanel::StartGame() {
    // Without a video SDKManager shows the no-ads toast itself and the reward panel stays.
    if (!SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_VIP)) return;
    Handle<TapPanel> self(this);
    // Set only after the ad call has returned true, so a refused ad leaves the previous callback
    // alone. The handle is tested because the panel may be gone by the time the video ends.
    SDKManager::successCallback = [self] {
        if (!self) return;
        Show(self->rewardPanel, false);
        if (GameManager::instance) GameManager::instance->StartOpenMould();
    };
}

void TapPanel::ShowSkipIt() {
    // Reached through the timer that RewardLevelStart sets, and also registered by name.
    Show(skipIt, true);
}

}  // namespace df
