// The level's screen: the in-level panel with its rows, prompts and next-step buttons, the reward
// start panel, the result and unlock panels, the rating prompt, the settings window, the toast, the
// guest's bubble, the emoji box and the doors. Portrait 750 x 1334: labels at the top, the target
// picture upper left, prompts in the lower middle, the choice rows and next-step buttons at the bottom.

#include <memory>
#include <string>

#include "content/level/LevelScene.h"
#include "content/ui/PanelSprites.h"
#include "content/ui/SettingPanelTemplate.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/Widgets.h"
#include "content/world/GuestTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/Scenes.h"
#include "game/data/SetContentByLanguage.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/RateGame.h"
#include "game/services/SettingPanel.h"
#include "game/ui/ButtonController.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/FlyCoin.h"
#include "game/ui/MouldSliderController.h"
#include "game/ui/ProgressController.h"
#include "game/ui/ResultPanelUI.h"
#include "game/ui/TapPanel.h"
#include "game/ui/TasteTipsGroupController.h"
#include "game/ui/UnlockPanel.h"
#include "game/world/Doors.h"
#include "game/world/Emoji.h"
#include "game/world/Guests.h"
#include "game/world/UpgradeBtnControl.h"

namespace df {

namespace {

using namespace ui;

// Positions are in units of the 750 x 1334 screen from its middle, with y upwards, so its bottom
// edge is at -667. A row fills -505 to -315; the step buttons, at -110 - 477 = -587 and 110 high,
// fill -642 to -532 and leave a gap of 27 under it.
constexpr float kRowY = -410.0f;
// Three buttons reach from -230 - 95 = -325 to 325 and stay within the 375 of half the screen. A
// fourth would reach 440.
constexpr float kRowGap = 230.0f;
constexpr float kRowButton = 190.0f;
// A 76 high tip plate here ends at -303, 12 above the row's top edge at -315; a much taller plate
// or a lower position would touch the buttons.
constexpr float kTipsY = -265.0f;
constexpr float kPromptY = -190.0f;
constexpr float kStepPromptY = -300.0f;
constexpr float kDecorationTipY = 107.0f;
// The next-step buttons stand at (0, -477) in this holder, under the rows.
constexpr float kStepButtonsY = -110.0f;
constexpr Vec2 kStepButton{300.0f, 110.0f};
// The result and unlock cards: they pop in through 1.2 times their size, and 1.2 x 610 stays inside
// the 750 of the screen.
constexpr float kCardWidth = 610.0f;
// These names join two ends: BuildLevelCanvas gives them to the render textures of the two picture
// cameras, and the RawImages ask for them by name. A picture stays without its camera's view if
// the two differ.
const std::string kTargetTexture = "TargetFoodTexture";
const std::string kFoodTexture = "FoodTexture";

// A prompt over the scene: white with a rim of ink, readable on the cloth, the mould and the liquid.
Text* Prompt(Text* t) {
    t->outlineWidth = 5.0f;
    t->outlineColor = kInk;
    return t;
}

// Calls a GameManager step by name: the steps of the lines that are not in this build answer with a
// log line instead of a crash.
std::function<void()> CallStep(GameManager* gm, std::string method, MethodArg arg = {}) {
    // The returned call outlives this function, so it keeps a handle and tests it at the click;
    // once the GameManager is gone the click does nothing.
    Handle<GameManager> h(gm);
    return [h, method = std::move(method), arg] {
        if (!h) return;
        // The method is looked up by its name at run time, so a renamed step still compiles and
        // shows up only as this warning.
        if (!Methods::Call(*h.get(), method, arg))
            Log::Warning("GameManager has no step ", method, " in this build");
    };
}

// --- Row buttons ---

// The leave animation of a chosen row's buttons: a hop, a shrink, then ButtonController.Test hides them.
std::shared_ptr<AnimatorController> RowButtonController() {
    // Made on the first call and shared by the row buttons. The scale goes from 1 to 1.15 at 0.12
    // s and to 0 at 0.35 s; the end event then calls Test by name, so a button with this
    // controller also needs a ButtonController.
    static std::shared_ptr<AnimatorController> controller = MakeScaleAnimation({
        .controller = "RowButton",
        .state = "Leave",
        .clip = "RowButtonLeave",
        .keys = {Keyframe(0, 1), Keyframe(0.12f, 1.15f), Keyframe(0.35f, 0.0f)},
        .endEvent = "Test",
    });
    return controller;
}

// Lays the buttons out around the row's middle: with three, i - 1 times 230 gives x = -230, 0 and
// 230; with two, -115 and 115. onChoose gets the button's index, counted from the left, so the
// order of the items shown must follow that index.
GameObject* MakeRow(const std::string& name, Transform& parent, int buttons, const std::string& bgSprite,
                    std::function<void(int)> onChoose) {
    GameObject* row = MakeNode(name, parent, {0.0f, kRowY}, {kRowGap * buttons, kRowButton});
    for (int i = 0; i < buttons; ++i) {
        const std::string id = name + "_" + std::to_string(i);
        const float x = (i - (buttons - 1) / 2.0f) * kRowGap;
        Button* b =
            MakeButton(id, row->transform(),
                       {.pos = {x, 0.0f}, .size = Vec2(kRowButton), .sprite = bgSprite, .color = kWhite});
        // The first child shows the item; scripts pick a button by this picture's sprite name.
        MakeImage(id + "_icon", b->transform(), {.pos = {0.0f, 4.0f}, .size = {150.0f, 150.0f}});
        // The controller has no trigger, just the leave animation, so the animator stays off until
        // a choice is made; left on, it would shrink the button and hide it.
        Animator* animator = b->gameObject()->AddComponent<Animator>();
        animator->SetController(RowButtonController());
        animator->SetEnabled(false);
        b->gameObject()->AddComponent<ButtonController>();
        b->onClick.AddListener([onChoose, i] { onChoose(i); });
    }
    return row;
}

// A tip text in the parent object that the steps show and hide.
Text* MakeTips(const std::string& name, Transform& parent) {
    // Returns the text, not the plate around it. HideStepWidgets and PinBottomCluster reach the
    // plate as the text's parent, so no object may be put between the two.
    GameObject* holder =
        MakeImage(
            name + "Parent", parent,
            {.pos = {0.0f, kTipsY}, .size = {520.0f, 76.0f}, .sprite = PanelSprites::kPill, .color = kFrost})
            ->gameObject();
    return MakeText(name, holder->transform(), {.size = {520.0f, 76.0f}, .fontSize = 38});
}

// --- The perfect title ---

// Shown again each time it is switched off and on: it pops in, holds, shrinks and hides itself.
std::shared_ptr<AnimatorController> PerfectPopController() {
    // The key at 1.2 s repeats the scale 1.0 of 0.4 s; that is the hold of 0.8 s, and without it
    // the title would start to shrink at once. Test at the end, after 1.5 s, goes to the
    // ButtonController that BuildPerfectFx adds.
    static std::shared_ptr<AnimatorController> controller = MakeScaleAnimation({
        .controller = "PerfectPop",
        .state = "Pop",
        .clip = "PerfectPop",
        .keys = {Keyframe(0, 0), Keyframe(0.25f, 1.2f), Keyframe(0.4f, 1.0f), Keyframe(1.2f, 1.0f),
                 Keyframe(1.5f, 0.0f)},
        .endEvent = "Test",
    });
    return controller;
}

// The effect a perfect pour or release replays (the celebration itself hides on a perfect).
void BuildPerfectFx(Transform& root) {
    // The language is read once, when the canvas is built, with en when none is stored, so this
    // line does not follow a later change. The name perfectFx is part of the path by which the
    // celebration template finds the title.
    Image* title = MakeImage("perfectFx", root,
                             {.pos = {0.0f, 180.0f},
                              .size = {420.0f, 140.0f},
                              .sprite = "UISprites/title_perfect_" + Store::Get().GetString(G::LANG, "en")});
    Animator* pop = title->gameObject()->AddComponent<Animator>();
    // The animator stays enabled, unlike those of the rows: the object is inactive, and switching
    // it on is what plays the pop.
    pop->SetController(PerfectPopController());
    title->gameObject()->AddComponent<ButtonController>();
    title->gameObject()->SetActive(false);
}

// --- Coin counter animation ---

std::shared_ptr<AnimatorController> CoinBlowController() {
    // Unlike the other two this one has a trigger, blow: a pulse to 1.35 at 0.15 s that ends at
    // scale 1 again at 0.4 s. It has no end event, so the coin text needs no ButtonController and
    // stays visible.
    static std::shared_ptr<AnimatorController> controller = MakeScaleAnimation({
        .controller = "Coins",
        .state = "blow",
        .clip = "CoinBlow",
        .keys = {Keyframe(0, 1), Keyframe(0.15f, 1.35f), Keyframe(0.4f, 1.0f)},
        .trigger = "blow",
    });
    return controller;
}

// --- The parts of the panel ---

struct Built {
    // The pointers the part builders share; none of them is owned here. panel and texts are
    // components of the object whose transform is root. Builders store widgets in panel for the
    // steps to use and labels in texts for the language pass, so a label that must follow the
    // language has to be stored there too.
    TapPanel* panel = nullptr;
    SetContentByLanguage* texts = nullptr;
    GameManager* gm = nullptr;
    Transform* root = nullptr;  // the panel's object
};

// Must run before BuildResultPanel, which takes p.Coin as the place its coins fly to. The settings
// button gets no listener here; BuildLevelCanvas binds it once the settings window exists.
void BuildTopBar(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;

    // The target picture: what the target camera sees of the ordered food.
    GameObject* target = MakeImage("targetFoodBg", root,
                                   {.pos = {-230.0f, 300.0f},
                                    .size = {210.0f, 210.0f},
                                    .sprite = PanelSprites::kRoundRect,
                                    .color = WithAlpha(kWhite, 0.9f)})
                             ->gameObject();
    GameObject* picture = MakeNode("targetFoodPicture", target->transform(), Vec2(0.0f), {190.0f, 190.0f});
    RawImage* raw = picture->AddComponent<RawImage>();
    raw->texture = kTargetTexture;
    raw->raycastTarget = false;
    p.targetFoodBg = target;

    GameObject* level =
        MakeImage(
            "Level", root,
            {.pos = {0.0f, 590.0f}, .size = {290.0f, 90.0f}, .sprite = PanelSprites::kPill, .color = kFrost})
            ->gameObject();
    p.Level = level;
    p.levelText = MakeText("levelText", level->transform(), {.size = {290.0f, 90.0f}, .fontSize = 46});

    GameObject* coin = MakeImage("Coin", root,
                                 {.pos = {268.0f, 590.0f},
                                  .size = {196.0f, 76.0f},
                                  .sprite = PanelSprites::kPill,
                                  .color = kSmoke})
                           ->gameObject();
    MakeImage("coinIcon", coin->transform(),
              {.pos = {-66.0f, 0.0f}, .size = {60.0f, 60.0f}, .sprite = PanelSprites::kCoin});
    p.coinsText = MakeText("coinsText", coin->transform(),
                           {.pos = {22.0f, 0.0f}, .size = {130.0f, 70.0f}, .fontSize = 38, .color = kWhite});
    Animator* blow = p.coinsText->gameObject()->AddComponent<Animator>();
    blow->SetController(CoinBlowController());
    blow->SetEnabled(false);
    p.Coin = coin;

    Button* setting =
        MakeIconButton("SettingBtn", root, {.pos = {-310.0f, 590.0f}, .icon = PanelSprites::kGear});
    p.SettingBtn = setting->gameObject();
    Button* reset = MakeIconButton("ResetBtn", root,
                                   {.pos = {-310.0f, 480.0f}, .icon = PanelSprites::kRetry, .color = kCoral});
    p.ResetBtn = reset->gameObject();
    p.resetBtn = reset;
    // Reset is bound by name: renaming GameManager::Reset would leave this button without its call
    // and no compile error to show it.
    reset->onClick.AddPersistentCall(b.gm, "Reset", false);

    Button* shop = MakeIconButton("ShopButton", root,
                                  {.pos = {310.0f, 480.0f}, .icon = PanelSprites::kShop, .color = kMint});
    p.ShopButton = shop->gameObject();
    // The click sound is skipped when no AudioManager is there. The unused assets are dropped
    // after the scene change is asked for, since the level is being left.
    shop->onClick.AddListener([] {
        if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
        SceneManager::LoadScene(Scenes::SHOP_SCENE);
        Resources::UnloadUnusedAssets();
    });
    Button* upgrade = MakeIconButton(
        "GoUpgradeBtn", root, {.pos = {310.0f, 370.0f}, .icon = PanelSprites::kUpgrade, .color = kGold});
    p.GoUpgradeBtn = upgrade->gameObject();
    Handle<GameManager> gm(b.gm);
    // The listener tests the handle on each click, so a button that outlives the GameManager does
    // nothing. The upgrade, cancel and buy buttons each keep a copy of this gm handle.
    upgrade->onClick.AddListener([gm] {
        if (gm) gm->BtnOnClickUpgradeScene();
    });
    // The second value is the side: -1 for widgets left of the middle, 0 for the one in it and 1
    // for those on the right, matching the signs of their x above.
    for (auto [widget, side] : {std::pair{target, -1.0f}, {level, 0.0f}, {coin, 1.0f}, {p.SettingBtn, -1.0f},
                                {p.ResetBtn, -1.0f}, {p.ShopButton, 1.0f}, {p.GoUpgradeBtn, 1.0f}})
        PinTop(widget, side);
    p.TipsImg =
        MakeImage(
            "TipsImg", upgrade->transform(),
            {.pos = {34.0f, 34.0f}, .size = {28.0f, 28.0f}, .sprite = PanelSprites::kCircle, .color = kBadge})
            ->gameObject();
    // Takes the same place as the settings button, at (-310, 590), so the two must not show
    // together. HideStepWidgets starts this one hidden.
    Button* cancel = MakeIconButton(
        "CancelBtn", root, {.pos = {-310.0f, 590.0f}, .icon = PanelSprites::kArrow, .color = kCoral});
    // Child 0 is taken to be the icon, so the arrow turns while the button itself does not. The
    // title added below is another child and stays upright.
    cancel->transform().GetChild(0)->SetLocalEulerAngles(Vec3(0, 0, -90));  // pointing back
    cancel->onClick.AddListener([gm] {
        if (gm) gm->BtnOnClickUpgradeCancel();
    });
    p.CancelBtn = cancel->gameObject();
    // The upgrade view's button, laid out by itself where the next upgrade's item will appear.
    GameObject* buy = Instantiate(UpgradeBtnControl::kTemplate, &root);
    buy->SetName("UpgradeCotrol");
    if (auto* button = buy->GetComponent<Button>()) {
        button->onClick.AddListener([gm] {
            if (gm) gm->BtnOnClickUpgrade();
        });
    }
    buy->SetActive(false);
    p.UpgradeCotrol = buy;
    // The upgrade view's title shows and hides with its cancel button.
    b.texts->titleText = MakeText("titleText", cancel->transform(),
                                  {.pos = {310.0f, -110.0f}, .size = {400.0f, 70.0f}, .fontSize = 44});
}

// Builds the pour gauge and the freeze timer. The controllers are filled through their public
// fields while the panel keeps just the objects, so the reference check finds the controllers
// again with GetComponent on p.tasteTipsGroup and p.OpenMouldSliderParent.
void BuildGauges(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;

    p.emitterTag =
        MakeImage(
            "emitterTag", root,
            {.pos = {0.0f, 200.0f}, .size = {64.0f, 64.0f}, .sprite = PanelSprites::kArrow, .color = kCoral})
            ->gameObject();
    p.emitterTag->transform().SetLocalEulerAngles(Vec3(0, 0, 180));

    // The pour gauge: the taste's picture over a bar that fills from the bottom.
    GameObject* tips = MakeNode("tasteTipsGroup", root, {300.0f, 60.0f}, {90.0f, 420.0f});
    auto* gauge = tips->AddComponent<TasteTipsGroupController>();
    MakeImage("tasteTipsTrack", tips->transform(),
              {.pos = {0.0f, -40.0f},
               .size = {44.0f, 300.0f},
               .sprite = PanelSprites::kRoundRect,
               .color = kTrack});
    // The bar is 36 x 292 in a track of 44 x 300, which leaves a rim of 4 around it. The two must
    // keep the same position for that.
    gauge->fillProgress = MakeFill("tasteTipsFill", tips->transform(),
                                   {.pos = {0.0f, -40.0f},
                                    .size = {36.0f, 292.0f},
                                    .sprite = PanelSprites::kRoundRect,
                                    .color = kMint,
                                    .method = FillMethod::Vertical,
                                    .origin = static_cast<int>(OriginVertical::Bottom)});
    gauge->tasteIcon = MakeImage(
        "tasteTipsIcon", tips->transform(),
        {.pos = {0.0f, 160.0f}, .size = {90.0f, 90.0f}, .sprite = PanelSprites::kCircle, .color = kCream});
    p.tasteTipsGroup = tips;

    // The freeze timer: the coloured zones, the time gone by over them and the perfect marker above.
    GameObject* slider = MakeNode("OpenMouldSliderParent", root, {0.0f, -430.0f}, {460.0f, 140.0f});
    auto* timing = slider->AddComponent<MouldSliderController>();
    const float w = MouldSliderController::kBarWidth;
    MakeImage("sliderTrack", slider->transform(),
              {.size = {w + 16, 52.0f}, .sprite = PanelSprites::kRoundRect, .color = kTrack});
    // The zones lie on top of each other at full width, and each fills from the right, so its fill
    // amount sets where it begins. The later ones cover the end of the earlier: fills of 0.6, 0.4
    // and 0.2, for example, would show good from 0.4 of the bar, perfect from 0.6 and good again
    // from 0.8. The order of the three calls below is therefore part of the picture.
    auto zone = [&](const std::string& name, const Color& c) {
        return MakeFill(
            name, slider->transform(),
            {.size = {w, 36.0f}, .color = c, .origin = static_cast<int>(OriginHorizontal::Right)});
    };
    timing->frontgoodTiao = zone("frontgoodTiao", kGoodZone);
    timing->perfectTiao = zone("perfectTiao", kPerfectZone);
    timing->backgoodTiao = zone("backgoodTiao", kGoodZone);
    // The time gone by frosts the zones it has passed, inside the track, not in a strip under it.
    Image* bar = MakeFill("timeTiao", slider->transform(), {.size = {w, 36.0f}, .color = WithAlpha(kWhite, 0.45f)});
    GameObject* handle =
        MakeImage("timeHandle", bar->transform(),
                  {.size = {10.0f, 70.0f}, .sprite = PanelSprites::kRoundRect, .color = kInk})
            ->gameObject();
    // The Scrollbar is there to place the handle, not for input: size 0 makes the handle a point
    // on the bar, and interactable off keeps the player from dragging the time.
    Scrollbar* scroll = bar->gameObject()->AddComponent<Scrollbar>();
    scroll->handleRect = RectOf(*handle);
    scroll->SetSize(0.0f);
    scroll->interactable = false;
    timing->timeTiao = bar;
    timing->perfectImage =
        MakeImage("perfectImage", slider->transform(), {.pos = {0.0f, 56.0f}, .size = {96.0f, 64.0f}});
    b.texts->perfectImage = timing->perfectImage;
    p.OpenMouldSliderParent = slider;

    // Invisible and as wide as the screen, from -670 to -530, which is the strip of the step
    // buttons. HideStepWidgets starts it hidden and PinBottomCluster keeps it with the widgets at
    // the bottom.
    p.gapFiller =
        MakeImage("gapFiller", root, {.pos = {0.0f, -600.0f}, .size = {750.0f, 140.0f}, .color = kClear})
            ->gameObject();
}

// Prompts and tips that belong to different steps share places: three at kStepPromptY, and four
// tips and the dip plate at kTipsY. Nothing here keeps them apart, so the step that shows one must
// hide the others first.
void BuildPrompts(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;

    GameObject* hold = MakeNode("HoldToOpen", root, {0.0f, kPromptY}, {520.0f, 96.0f});
    Prompt(
        MakeText("HoldToOpenText", hold->transform(), {.size = {520.0f, 96.0f}, .fontSize = 56, .color = kWhite}));
    p.HoldToOpen = hold;
    // The finger pulses with the start prompt and leaves with it.
    p.finger = MakeImage("finger", hold->transform(),
                         {.pos = {150.0f, -80.0f}, .size = {64.0f, 96.0f}, .sprite = PanelSprites::kFinger});

    p.holdToFreeze = Prompt(
        MakeText("holdToFreeze", root,
                 {.pos = {0.0f, kStepPromptY}, .size = {600.0f, 80.0f}, .fontSize = 50, .color = kWhite}));
    p.holdToHeat = Prompt(
        MakeText("holdToHeat", root,
                 {.pos = {0.0f, kStepPromptY}, .size = {600.0f, 80.0f}, .fontSize = 50, .color = kWhite}));
    p.rotateToStir = Prompt(
        MakeText("rotateToStir", root,
                 {.pos = {0.0f, kStepPromptY}, .size = {600.0f, 80.0f}, .fontSize = 50, .color = kWhite}));

    p.chooseAnyDipBg = MakeImage(
        "chooseAnyDipBg", root,
        {.pos = {0.0f, kTipsY}, .size = {560.0f, 80.0f}, .sprite = PanelSprites::kPill, .color = kFrost});
    MakeText("chooseAnyDipText", p.chooseAnyDipBg->transform(), {.size = {560.0f, 80.0f}, .fontSize = 38});
    // The spoon step's close camera fills the lower half with the cup and its rim, the arrow bar stands
    // under the rim: the tip keeps to the free band above the food, under the top bar.
    p.decorationTipBg = MakeImage("decorationTipBg", root,
                                  {.pos = {0.0f, kDecorationTipY},
                                   .size = {560.0f, 80.0f},
                                   .sprite = PanelSprites::kPill,
                                   .color = kFrost});
    // Pinned to the top because its place is measured from the top bar; the other tips are pinned
    // to the bottom by PinBottomCluster.
    PinTop(p.decorationTipBg->gameObject());
    b.texts->decorationTipText = MakeText("decorationTipText", p.decorationTipBg->transform(),
                                          {.size = {560.0f, 80.0f}, .fontSize = 38});

    p.modelTips = MakeTips("modelTips", root);
    p.tasteTips = MakeTips("tasteTips", root);
    p.glassTips = MakeTips("glassTips", root);
    p.spoonTips = MakeTips("spoonTips", root);
}

// Five rows of three buttons stand in the same place, at kRowY, so one at most should be shown.
// ModelButtons, EmitterButtons and SeasoningButtons call the GameManager directly; the glass and
// spoon rows go through CallStep, where a step that does not exist logs a warning instead of
// failing to compile.
void BuildRows(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;
    GameManager* gm = b.gm;
    Handle<GameManager> h(gm);

    p.popsicleTasteButtonBg = PanelSprites::kPopsicleTasteButtonBg;
    p.snapperBakeTasteButtonBg = PanelSprites::kSnapperBakeTasteButtonBg;
    p.ModelButtons = MakeRow("ModelButtons", root, 3, PanelSprites::kPopsicleTasteButtonBg, [h](int i) {
        if (h) h->ChooseModelButtonOnClick(i);
    });
    p.EmitterButtons = MakeRow("EmitterButtons", root, 3, PanelSprites::kPopsicleTasteButtonBg, [h](int i) {
        if (h) h->ChooseWaterButtonOnClick(i);
    });
    p.GlassButtons = MakeRow("GlassButtons", root, 3, PanelSprites::kSnapperBakeTasteButtonBg,
                             [gm](int i) { CallStep(gm, "ChooseGlassButtonOnClick", i)(); });
    p.SpoonButtons = MakeRow("SpoonButtons", root, 3, PanelSprites::kSnapperBakeTasteButtonBg,
                             [gm](int i) { CallStep(gm, "ChooseSpoonButtonOnClick", i)(); });
    p.SeasoningButtons =
        MakeRow("SeasoningButtons", root, 3, PanelSprites::kSnapperBakeTasteButtonBg, [h](int i) {
            if (h) h->ChooseSeasoningButtonOnClick(i);
        });
}

// Three of the buttons, next, seasoning and done, stand on top of each other in the holder, so one
// at most should be visible; HideStepWidgets starts them hidden. The shake and finish buttons hang
// on the panel's root instead and have places of their own.
void BuildStepButtons(Built& b) {
    TapPanel& p = *b.panel;
    GameObject* holder = MakeNode("stepButtons", *b.root, {0.0f, kStepButtonsY}, {750.0f, 10.0f});
    // Pinning the holder carries the three buttons along, which is why PinBottomCluster does not
    // list them.
    PinBottom(holder);
    Transform& root = holder->transform();
    Handle<GameManager> h(b.gm);

    LabelButton next = MakeLabelButton("toNextBtn", root, {.pos = {0.0f, -477.0f}, .size = kStepButton});
    p.toNextBtn = next.button;
    b.texts->nextBtnText = next.label;
    p.toNextBtn->onClick.AddListener([h] {
        if (h) h->CloseMould();
    });
    LabelButton seasoning = MakeLabelButton("toAddSeasoningBtn", root,
                                            {.pos = {0.0f, -477.0f}, .size = kStepButton, .color = kMint});
    p.toAddSeasoningBtn = seasoning.button;
    b.texts->addSeasoningText = seasoning.label;
    p.toAddSeasoningBtn->onClick.AddListener([h] {
        if (h) h->AddSeasoning();
    });
    // The label gets its text from L here and is not handed to b.texts, unlike those of the next,
    // seasoning and shake buttons.
    p.toAddCuiPiBtn =
        MakeLabelButton("toAddCuiPiBtn", root,
                        {.pos = {0.0f, -477.0f}, .size = kStepButton, .color = kSky, .text = L::_("DONE")})
            .button;
    p.toAddCuiPiBtn->onClick.AddListener([h] {
        if (h) h->AddCuiPiFinish();
    });
    // It waits 200 to the right of its home, off the screen's edge.
    LabelButton shake = MakeLabelButton("toShakeBtn", *b.root,
                                        {.pos = {284.0f, -590.0f}, .size = {180.0f, 96.0f}, .color = kSky});
    // With a width of 180 the button at x 284 ends at 374, just inside the screen's 375. Moved 200
    // to the right it begins at 394 and is out of sight.
    p.toShakeBtn = shake.button;
    b.texts->ShakeBtnText = shake.label;
    p.toShakeBtn->onClick.AddListener(CallStep(b.gm, "ChooseToShakeBtn"));
    // Shown by the taiyaki's bake, which has no click target of its own here.
    p.FinishOpenBtn = MakeIconButton("FinishOpenBtn", *b.root,
                                     {.pos = {230.0f, -587.0f}, .icon = PanelSprites::kArrow, .color = kMint})
                          ->gameObject();
}

// What the thumb works with, and the tips and prompts that go with it, keep to the bottom together;
// the prompts that point into the scene (the start and pour prompts) stay with the scene.
void PinBottomCluster(TapPanel& p) {
    // Needs the gauges, prompts, rows and step buttons to be built, as the entries are read
    // without a null test. A widget of the lower part that hangs straight on the panel belongs in
    // this list; left out, it keeps its distance to the screen's middle and drifts from the others
    // on a tall phone.
    GameObject* parts[] = {
        p.ModelButtons.get(), p.EmitterButtons.get(), p.GlassButtons.get(), p.SpoonButtons.get(),
        p.SeasoningButtons.get(),
        // The tips are shown and hidden by their plates, and the text rides on it.
        p.modelTips->transform().parent()->gameObject(), p.tasteTips->transform().parent()->gameObject(),
        p.glassTips->transform().parent()->gameObject(), p.spoonTips->transform().parent()->gameObject(),
        p.chooseAnyDipBg->gameObject(), p.holdToFreeze->gameObject(), p.holdToHeat->gameObject(),
        p.rotateToStir->gameObject(), p.OpenMouldSliderParent.get(), p.gapFiller.get(),
        p.toShakeBtn->gameObject(), p.FinishOpenBtn.get()};
    for (GameObject* part : parts) PinBottom(part);
}

// Built after the mask so that it draws over it. The panel is clear and fills the screen, and its
// title picture is chosen for the stored language, en if there is none, at build time.
void BuildFailPanel(Built& b) {
    // Shown over the mask, which already darkens the scene; it still takes every touch.
    GameObject* fail = MakePanel("failPanel", *b.root, {.fill = true, .sprite = {}, .color = kClear});
    MakeImage("failTitle", fail->transform(),
              {.pos = {0.0f, 160.0f},
               .size = {360.0f, 120.0f},
               .sprite = "UISprites/title_oops_" + Store::Get().GetString(G::LANG, "en")});
    Button* retry = MakeIconButton("failRetryBtn", fail->transform(),
                                   {.pos = {0.0f, -40.0f}, .icon = PanelSprites::kRetry, .color = kCoral});
    RectOf(*retry->gameObject())->SetSizeDelta({140.0f, 140.0f});
    retry->onClick.AddPersistentCall(b.gm, "BtnOnClickRetryLevel");
    b.panel->failPanel = fail;
}

void BuildRewardPanel(Built& b) {
    TapPanel& p = *b.panel;
    // It takes every touch: a reward level starts only through its buttons.
    GameObject* reward = MakePanel("rewardPanel", *b.root, {.fill = true, .sprite = {}, .color = kShade});
    Transform& r = reward->transform();
    MakeImage("rewardWindow", r,
              {.pos = {0.0f, 10.0f},
               .size = {560.0f, 680.0f},
               .sprite = PanelSprites::kRoundRect,
               .color = kCream});
    // The holder is what the panel keeps as vipT, so hiding it hides the text, while the text
    // itself goes to the language pass.
    GameObject* title = MakeNode("vipT", r, {0.0f, 270.0f}, {480.0f, 100.0f});
    b.texts->rewardText = MakeText("rewardText", title->transform(),
                                   {.size = {480.0f, 100.0f}, .fontSize = 64, .color = kCoral});
    p.vipT = title;
    p.VipImage = MakeImage("VipImage", r,
                           {.pos = {0.0f, 120.0f}, .size = {190.0f, 190.0f}, .sprite = PanelSprites::kVip});
    MakeText("VipImageText", p.VipImage->transform(),
             {.pos = {0.0f, -120.0f}, .size = {200.0f, 70.0f}, .fontSize = 60, .color = kCoral});
    LabelButton start =
        MakeLabelButton("StartGame", r, {.pos = {0.0f, -150.0f}, .size = {320.0f, 110.0f}, .color = kMint});
    b.texts->vipStartText = start.label;
    start.button->onClick.AddListener([panel = Handle<TapPanel>(&p)] {
        if (panel) panel->StartGame();
    });
    auto [skip, skipLabel] =
        MakeLabelButton("skipIt", r, {.pos = {0.0f, -265.0f}, .size = {240.0f, 84.0f}, .color = kGrey});
    b.texts->vipSkipText = skipLabel;
    // Skipping leaves the reward level for the next one; its record is not offered again.
    skip->onClick.AddPersistentCall(b.gm, "BtnOnClickNextLevel");
    p.skipIt = skip;
    // The title, the picture and the skip button are switched off one by one as well as the whole
    // panel. Showing the panel alone therefore brings up just the window and the start button;
    // whoever opens it must switch on those of the other three that it wants.
    for (GameObject* go : {reward, title, p.VipImage->gameObject(), skip->gameObject()}) go->SetActive(false);
    p.rewardPanel = reward;
}

// One line of the result card: label from -260 to -40, track from -30 to 210, star from 212 to
// 264. The fill of 232 x 26 sits in a track of 240 x 34 with a rim of 4. label may be null;
// otherwise it receives the text, which the controller keeps as decText too.
ProgressController* MakeBar(const std::string& name, Transform& parent, float y, Handle<Text>* label) {
    GameObject* bar = MakeNode(name, parent, {0.0f, y}, {520.0f, 80.0f});
    auto* progress = bar->AddComponent<ProgressController>();
    Text* text = MakeText(name + "Label", bar->transform(),
                          {.pos = {-150.0f, 0.0f}, .size = {220.0f, 60.0f}, .fontSize = 28});
    MakeImage(
        name + "Track", bar->transform(),
        {.pos = {90.0f, 0.0f}, .size = {240.0f, 34.0f}, .sprite = PanelSprites::kPill, .color = kTrack});
    Image* fill = MakeFill(
        name + "Fill", bar->transform(),
        {.pos = {90.0f, 0.0f}, .size = {232.0f, 26.0f}, .sprite = PanelSprites::kPill, .color = kMint});
    Image* star = MakeImage(name + "Star", bar->transform(),
                            {.pos = {238.0f, 0.0f}, .size = {52.0f, 52.0f}, .sprite = PanelSprites::kStar});
    star->gameObject()->SetActive(false);
    progress->fillImage = fill;
    progress->starImage = star;
    progress->decText = text;
    if (label) *label = text;
    return progress;
}

// Builds the card and returns it; the caller stores it as p.results. BuildTopBar must have run,
// since p.Coin is read here. continueBtn is left without a listener, because it opens the unlock
// panel, which is built later, and BuildLevelCanvas joins the two.
GameObject* BuildResultPanel(Built& b) {
    GameObject* results =
        MakePanel("ResultPanel", *b.root, {.pos = {0.0f, 40.0f}, .size = {kCardWidth, 1040.0f}});
    results->AddComponent<CanvasGroup>();
    auto* panel = results->AddComponent<ResultPanelUI>();
    Transform& r = results->transform();
    b.texts->passText = MakeText(
        "passText", r, {.pos = {0.0f, 455.0f}, .size = {560.0f, 80.0f}, .fontSize = 52, .color = kCoral});
    panel->resultLevelText =
        MakeText("resultLevelText", r, {.pos = {0.0f, 390.0f}, .size = {400.0f, 60.0f}, .fontSize = 40});

    // The food that was made, as the result camera sees it, and the picture of what was ordered.
    GameObject* made = MakeNode("resultFoodPicture", r, {0.0f, 245.0f}, {220.0f, 220.0f});
    RawImage* raw = made->AddComponent<RawImage>();
    raw->texture = kFoodTexture;
    raw->raycastTarget = false;
    MakeImage("targetPopsicleBg", r,
              {.pos = {210.0f, 300.0f}, .size = {120.0f, 120.0f}, .sprite = PanelSprites::kBubble});
    panel->targetPopsicleIcon =
        MakeImage("targetPopsicleIcon", r, {.pos = {210.0f, 310.0f}, .size = {90.0f, 90.0f}});

    GameObject* stars = MakeNode("starGroup", r, {0.0f, 60.0f}, {420.0f, 120.0f});
    // The stars stand at x = -130, 0 and 130, the middle one 16 higher.
    for (int i = 0; i < 3; ++i) {
        GameObject* star = MakeNode("resultStar" + std::to_string(i), stars->transform(),
                                    {(i - 1) * 130.0f, i == 1 ? 16.0f : 0.0f}, {110.0f, 110.0f});
        // The dim star stays visible as the base; the flash and the lit star are its children,
        // made in that order, and both start hidden. Code that picks them by index would rely on
        // this order.
        AddImage(*star, PanelSprites::kStar, kUnlit);
        MakeImage("resultStarFlash" + std::to_string(i), star->transform(),
                  {.size = {150.0f, 150.0f}, .sprite = PanelSprites::kStarFlash})
            ->gameObject()
            ->SetActive(false);
        MakeImage("resultStarLit" + std::to_string(i), star->transform(),
                  {.size = {110.0f, 110.0f}, .sprite = PanelSprites::kStar})
            ->gameObject()
            ->SetActive(false);
    }
    panel->starGroup = stars;

    GameObject* bars = MakeNode("ProgressGroup", r, {0.0f, -140.0f}, {520.0f, 260.0f});
    MakeBar("shapeBar", bars->transform(), 85.0f, &b.texts->flavor1Text);
    MakeBar("tasteBar", bars->transform(), 0.0f, &b.texts->flavor2Text);
    MakeBar("handlingBar", bars->transform(), -85.0f, &b.texts->flavor3Text);
    panel->ProgressGroup = bars;

    GameObject* earned = MakeNode("startCoinPos", r, {0.0f, -305.0f}, {240.0f, 70.0f});
    MakeImage("earnedCoinIcon", earned->transform(),
              {.pos = {-60.0f, 0.0f}, .size = {60.0f, 60.0f}, .sprite = PanelSprites::kCoin});
    panel->addCoinText = MakeText("addCoinText", earned->transform(),
                                  {.pos = {40.0f, 0.0f}, .size = {140.0f, 60.0f}, .fontSize = 44});
    panel->startCoinPos = earned;
    panel->targetCoinPos = b.panel->Coin;

    LabelButton next = MakeLabelButton("continueBtn", r, {.pos = {0.0f, -405.0f}, .size = {340.0f, 110.0f}});
    b.texts->completeBtnText = next.label;
    panel->continueBtn = next.button;
    Button* retry =
        MakeIconButton("resultResetBtn", r, {.pos = {-240.0f, -405.0f}, .icon = PanelSprites::kRetry});
    retry->onClick.AddPersistentCall(b.gm, "BtnOnClickRetryLevel");
    panel->resetBtn = retry;
    return results;
}

// Builds both faces of the card, Locked and Unlocked, as two holders in the same place. Neither is
// hidden here, so one of them has to be switched off before the card shows. The links to the
// GameManager and the TapPanel are passed in as functions.
GameObject* BuildUnlockPanel(Built& b) {
    GameObject* unlock = MakePanel("unlockPanel", *b.root, {.pos = {0.0f, 20.0f}, .size = {kCardWidth, 1000.0f}});
    auto* panel = unlock->AddComponent<UnlockPanel>();
    Transform& u = unlock->transform();
    b.texts->newLockText = MakeText(
        "newLockText", u, {.pos = {0.0f, 420.0f}, .size = {560.0f, 80.0f}, .fontSize = 52, .color = kCoral});

    GameObject* locked = MakeNode("Locked", u, {0.0f, 60.0f}, {600.0f, 600.0f});
    Transform& l = locked->transform();
    panel->lockBgImage_lockPanel =
        MakeImage("lockBgImage_lockPanel", l, {.pos = {0.0f, 100.0f}, .size = {300.0f, 300.0f}});
    // Same place and size as the background above and drawn after it, so as the vertical fill
    // grows this picture covers the one beneath from one end.
    panel->unlockImage_lockPanel =
        MakeFill("unlockImage_lockPanel", l,
                 {.pos = {0.0f, 100.0f}, .size = {300.0f, 300.0f}, .method = FillMethod::Vertical});
    panel->unlockDegreeText =
        MakeText("unlockDegreeText", l, {.pos = {0.0f, -90.0f}, .size = {240.0f, 70.0f}, .fontSize = 48});
    panel->lockNameText =
        MakeText("lockNameText", l, {.pos = {0.0f, 282.0f}, .size = {520.0f, 56.0f}, .fontSize = 40});
    // A strip of n nodes of 56 with gaps of 20 takes 76n - 20: five take 360, and seven with 512
    // are the most that fit the 560 of the box. The UnlockLevel template has the same 56 x 56
    // size.
    GameObject* box = MakeNode("box", l, {0.0f, -200.0f}, {560.0f, 70.0f});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {56.0f, 56.0f};
    grid->spacing = {20.0f, 0.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleCenter;
    panel->box = box;

    GameObject* earned = MakeNode("Unlocked", u, {0.0f, 60.0f}, {600.0f, 600.0f});
    Transform& e = earned->transform();
    panel->unlock_bg =
        MakeImage("unlock_bg", e,
                  {.pos = {0.0f, 100.0f}, .size = {440.0f, 440.0f}, .sprite = PanelSprites::kStarFlash})
            ->gameObject();
    Image* back = MakeImage("unlockImage_unlockPanel", e, {.pos = {0.0f, 100.0f}, .size = {300.0f, 300.0f}});
    MakeFill("unlockImage_unlockPanelFill", back->transform(),
             {.size = {300.0f, 300.0f}, .method = FillMethod::Vertical});
    panel->unlockImage_unlockPanel = back;
    panel->unlockText =
        MakeText("unlockText", e, {.pos = {0.0f, -110.0f}, .size = {520.0f, 70.0f}, .fontSize = 44});
    panel->light_gb = MakeImage("light_gb", u,
                                {.pos = {0.0f, 160.0f},
                                 .size = {480.0f, 480.0f},
                                 .sprite = PanelSprites::kStarFlash,
                                 .color = WithAlpha(kWhite, 0.6f)})
                          ->gameObject();
    // Made last, the glow would draw over both views. Second place among the children puts it
    // behind them.
    panel->light_gb->transform().SetSiblingIndex(1);
    panel->light_gb->SetActive(false);

    Handle<UnlockPanel> h(panel);
    // Declining the ad and pressing next go on in the same way, so they share one function.
    auto proceed = [h] {
        if (h) h->ContinueOnClick();
    };
    GameObject* ad = MakeNode("adButton", u, {0.0f, -340.0f}, {600.0f, 240.0f});
    LabelButton video = MakeLabelButton("unlockVideoBtn", ad->transform(),
                                        {.pos = {0.0f, 50.0f}, .size = {340.0f, 110.0f}, .color = kGold});
    // Two different fields have this name: texts->unlockText is the label on this button,
    // panel->unlockText the line under the unlocked picture.
    b.texts->unlockText = video.label;
    video.button->onClick.AddListener([h] {
        if (h) h->LockAd();
    });
    LabelButton decline = MakeLabelButton("ContinueButton", ad->transform(),
                                          {.pos = {0.0f, -70.0f}, .size = {280.0f, 80.0f}, .color = kGrey});
    b.texts->nothankText = decline.label;
    decline.button->onClick.AddListener(proceed);
    panel->adButton = ad;

    GameObject* notAd = MakeNode("notAdButton", u, {0.0f, -340.0f}, {600.0f, 140.0f});
    LabelButton next = MakeLabelButton("nextButton", notAd->transform(), {.size = {340.0f, 110.0f}});
    b.texts->nextLevelText = next.label;
    next.button->onClick.AddListener(proceed);
    panel->notAdButton = notAd;
    panel->nextButton = next.button;

    Handle<GameManager> gm(b.gm);
    Handle<TapPanel> tap(b.panel);
    // The panel gets its outside calls as functions, so it needs no pointer to the TapPanel or the
    // GameManager. Each one tests its handle, and a call after the level has gone does nothing.
    panel->flyCoin = [tap] {
        if (tap) tap->ResultPanelFlyCoin();
    };
    panel->hideGameManagerScene = [gm] {
        if (gm) gm->HideGameManagerScene();
    };
    panel->nextLevel = [gm] {
        if (gm) gm->BtnOnClickNextLevel();
    };
    ad->SetActive(false);
    notAd->SetActive(false);
    return unlock;
}

// RateGame sits on the shade that fills the screen, and its rateGame field holds the window inside
// it. HideStepWidgets hides the shade, so both have to be active for the window to be seen.
RateGame* BuildRatePrompt(Built& b) {
    GameObject* prompt = MakePanel("RateGame", *b.root, {.fill = true, .sprite = {}, .color = kShade});
    auto* rate = prompt->AddComponent<RateGame>();
    GameObject* inner = MakeImage("rateGame", prompt->transform(),
                                  {.pos = {0.0f, 40.0f},
                                   .size = {560.0f, 520.0f},
                                   .sprite = PanelSprites::kRoundRect,
                                   .color = kCream})
                            ->gameObject();
    Transform& i = inner->transform();
    b.texts->commentText = MakeText(
        "commentText", i, {.pos = {0.0f, 180.0f}, .size = {480.0f, 80.0f}, .fontSize = 52, .color = kCoral});
    // k - 2 gives x from -184 to 184 in steps of 92. The stars are plain pictures without
    // listeners, so touching one rates nothing.
    for (int k = 0; k < 5; ++k)
        MakeImage("rateStar" + std::to_string(k), i,
                  {.pos = {(k - 2) * 92.0f, 50.0f}, .size = {80.0f, 80.0f}, .sprite = PanelSprites::kStar});
    Handle<RateGame> h(rate);
    LabelButton go =
        MakeLabelButton("goRateBtn", i, {.pos = {0.0f, -90.0f}, .size = {300.0f, 100.0f}, .color = kMint});
    b.texts->goRateText = go.label;
    go.button->onClick.AddListener([h] {
        if (h) h->GoRateGameBtnOnClick();
    });
    LabelButton cancel = MakeLabelButton("rateCancelBtn", i,
                                         {.pos = {0.0f, -200.0f}, .size = {240.0f, 80.0f}, .color = kGrey});
    b.texts->cancelText = cancel.label;
    cancel.button->onClick.AddListener([h] {
        if (h) h->CancelBtnOnClick();
    });
    rate->rateGame = inner;
    return rate;
}

// The guest's speech bubble, placed over the guest's head by the guest itself.
Image* BuildGuestBubble(Transform& canvas) {
    // Made on the canvas and before the TapPanel, so the panels draw over it. The food picture is
    // a child without a sprite yet, 12 above the middle of the bubble.
    GameObject* bubble = MakeNode("GuestTargerIcon", canvas, {150.0f, 300.0f}, {170.0f, 170.0f});
    Image* image = AddImage(*bubble, PanelSprites::kBubble, kWhite);
    MakeImage("GuestTargerIconFood", bubble->transform(), {.pos = {0.0f, 12.0f}, .size = {120.0f, 120.0f}});
    bubble->SetActive(false);
    return image;
}

Emoji* BuildEmoji(Transform& canvas) {
    GameObject* box = MakeNode("Emoji", canvas, {230.0f, 180.0f}, {140.0f, 140.0f});
    auto* emoji = box->AddComponent<Emoji>();
    emoji->emojiImg = AddImage(*box, {}, kWhite);
    emoji->emojis = GuestTemplates::EmojiSprites();
    box->SetActive(false);
    return emoji;
}

Doors* BuildDoors(Transform& canvas) {
    GameObject* root = MakeNode("Doors", canvas, Vec2(0.0f), Vec2(0.0f));
    Stretch(*root);
    auto* doors = root->AddComponent<Doors>();
    // Each door covers its half of the screen when its anchored x is 0 and slides 400 outwards to open.
    auto door = [&](const std::string& name, float from, float to) {
        // Anchors from 0 to 0.5 and from 0.5 to 1, with no extra size, make the two doors meet in
        // the middle at any window width. A size delta other than 0 would leave a gap or an
        // overlap.
        GameObject* go = CreateUIObject(name, &root->transform());
        RectTransform* rect = RectOf(*go);
        rect->SetAnchors({from, 0.0f}, {to, 1.0f});
        rect->SetSizeDelta(Vec2(0.0f));
        rect->SetAnchoredPosition(Vec2(0.0f));
        return AddImage(*go, {}, kBlush, true);
    };
    doors->leftDoor = door("leftDoor", 0.0f, 0.5f);
    doors->rightDoor = door("rightDoor", 0.5f, 1.0f);
    root->SetActive(false);
    return doors;
}

// The widgets the steps show start hidden, as the level start leaves them; a level that cannot start
// then shows no half-made rows or buttons.
void HideStepWidgets(TapPanel& p) {
    // Reads each widget without a null test, so it must come after the last builder that fills one
    // of them, BuildRatePrompt. The results, the failure panel and the mask are hidden here
    // together with the step widgets.
    GameObject* const widgets[] = {p.ModelButtons,
                                   p.EmitterButtons,
                                   p.GlassButtons,
                                   p.SpoonButtons,
                                   p.SeasoningButtons,
                                   p.results,
                                   p.OpenMouldSliderParent,
                                   p.tasteTipsGroup,
                                   p.failPanel,
                                   p.FinishOpenBtn,
                                   p.emitterTag,
                                   p.gapFiller,
                                   p.CancelBtn,
                                   p.mask->gameObject(),
                                   p.rateGamePanel->gameObject(),
                                   p.holdToFreeze->gameObject(),
                                   p.holdToHeat->gameObject(),
                                   p.rotateToStir->gameObject(),
                                   p.chooseAnyDipBg->gameObject(),
                                   p.decorationTipBg->gameObject()};
    for (GameObject* go : widgets) go->SetActive(false);
    for (Text* tips : {p.modelTips, p.tasteTips, p.glassTips, p.spoonTips})
        tips->transform().parent()->gameObject()->SetActive(false);
    for (Button* b : {p.toNextBtn, p.toAddSeasoningBtn, p.toAddCuiPiBtn, p.toShakeBtn})
        b->gameObject()->SetActive(false);
}

// The three title materials of the language pass: their textures are the title pictures.
void TitleMaterials(SetContentByLanguage& texts) {
    // The component holds these materials by shared pointer. Their names, title_vip, title_perfect
    // and title_good, are also the stems of the textures that RegisterPanelTemplates adds under
    // MaterialTextures, one for each language.
    texts.title_vip_Material = std::make_shared<Material>("Unlit", "title_vip");
    texts.title_perfect_Material = std::make_shared<Material>("Unlit", "title_perfect");
    texts.title_good_Material = std::make_shared<Material>("Unlit", "title_good");
}

// The references the panel builder fills: the guest's bubble, the reaction and the doors, then the
// panel and the components of its parts.
const SceneReference kLevelCanvasReferences[] = {
    {"Guests.GuestTargerIcon", Has<&Guests::GuestTargerIcon>},
    {"GameManager.emojiBox", Has<&GameManager::emojiBox>},
    {"Emoji.emojiImg", Has<&Emoji::emojiImg>},
    {"GameManager.doors", Has<&GameManager::doors>},
    {"Doors.leftDoor", Has<&Doors::leftDoor>},
    {"Doors.rightDoor", Has<&Doors::rightDoor>},
    {"TapPanel.results", Has<&TapPanel::results>},
    {"TapPanel.EmitterButtons", Has<&TapPanel::EmitterButtons>},
    {"TapPanel.ModelButtons", Has<&TapPanel::ModelButtons>},
    {"TapPanel.SeasoningButtons", Has<&TapPanel::SeasoningButtons>},
    {"TapPanel.GlassButtons", Has<&TapPanel::GlassButtons>},
    {"TapPanel.SpoonButtons", Has<&TapPanel::SpoonButtons>},
    {"TapPanel.targetFoodBg", Has<&TapPanel::targetFoodBg>},
    {"TapPanel.HoldToOpen", Has<&TapPanel::HoldToOpen>},
    {"TapPanel.emitterTag", Has<&TapPanel::emitterTag>},
    {"TapPanel.gapFiller", Has<&TapPanel::gapFiller>},
    {"TapPanel.finger", Has<&TapPanel::finger>},
    {"TapPanel.tasteTipsGroup", Has<&TapPanel::tasteTipsGroup>},
    {"TapPanel.Coin", Has<&TapPanel::Coin>},
    {"TapPanel.Level", Has<&TapPanel::Level>},
    {"TapPanel.OpenMouldSliderParent", Has<&TapPanel::OpenMouldSliderParent>},
    {"TapPanel.failPanel", Has<&TapPanel::failPanel>},
    {"TapPanel.mask", Has<&TapPanel::mask>},
    {"TapPanel.FinishOpenBtn", Has<&TapPanel::FinishOpenBtn>},
    {"TapPanel.ShopButton", Has<&TapPanel::ShopButton>},
    {"TapPanel.GoUpgradeBtn", Has<&TapPanel::GoUpgradeBtn>},
    {"TapPanel.ResetBtn", Has<&TapPanel::ResetBtn>},
    {"TapPanel.SettingBtn", Has<&TapPanel::SettingBtn>},
    {"TapPanel.CancelBtn", Has<&TapPanel::CancelBtn>},
    {"TapPanel.TipsImg", Has<&TapPanel::TipsImg>},
    {"TapPanel.UpgradeCotrol", Has<&TapPanel::UpgradeCotrol>},
    {"TapPanel.rewardPanel", Has<&TapPanel::rewardPanel>},
    {"TapPanel.vipT", Has<&TapPanel::vipT>},
    {"TapPanel.VipImage", Has<&TapPanel::VipImage>},
    {"TapPanel.decorationTipBg", Has<&TapPanel::decorationTipBg>},
    {"TapPanel.chooseAnyDipBg", Has<&TapPanel::chooseAnyDipBg>},
    {"TapPanel.levelText", Has<&TapPanel::levelText>},
    {"TapPanel.coinsText", Has<&TapPanel::coinsText>},
    {"TapPanel.tasteTips", Has<&TapPanel::tasteTips>},
    {"TapPanel.modelTips", Has<&TapPanel::modelTips>},
    {"TapPanel.glassTips", Has<&TapPanel::glassTips>},
    {"TapPanel.spoonTips", Has<&TapPanel::spoonTips>},
    {"TapPanel.holdToHeat", Has<&TapPanel::holdToHeat>},
    {"TapPanel.holdToFreeze", Has<&TapPanel::holdToFreeze>},
    {"TapPanel.rotateToStir", Has<&TapPanel::rotateToStir>},
    {"TapPanel.toNextBtn", Has<&TapPanel::toNextBtn>},
    {"TapPanel.toAddSeasoningBtn", Has<&TapPanel::toAddSeasoningBtn>},
    {"TapPanel.toAddCuiPiBtn", Has<&TapPanel::toAddCuiPiBtn>},
    {"TapPanel.toShakeBtn", Has<&TapPanel::toShakeBtn>},
    {"TapPanel.resetBtn", Has<&TapPanel::resetBtn>},
    {"TapPanel.skipIt", Has<&TapPanel::skipIt>},
    {"TapPanel.unlockPanel", Has<&TapPanel::unlockPanel>},
    {"TapPanel.rateGamePanel", Has<&TapPanel::rateGamePanel>},
    {"TasteTipsGroupController.fillProgress", Has<&TasteTipsGroupController::fillProgress>},
    {"TasteTipsGroupController.tasteIcon", Has<&TasteTipsGroupController::tasteIcon>},
    {"MouldSliderController.timeTiao", Has<&MouldSliderController::timeTiao>},
    {"MouldSliderController.frontgoodTiao", Has<&MouldSliderController::frontgoodTiao>},
    {"MouldSliderController.perfectTiao", Has<&MouldSliderController::perfectTiao>},
    {"MouldSliderController.backgoodTiao", Has<&MouldSliderController::backgoodTiao>},
    {"MouldSliderController.perfectImage", Has<&MouldSliderController::perfectImage>},
    {"ResultPanelUI.startCoinPos", Has<&ResultPanelUI::startCoinPos>},
    {"ResultPanelUI.targetCoinPos", Has<&ResultPanelUI::targetCoinPos>},
    {"ResultPanelUI.starGroup", Has<&ResultPanelUI::starGroup>},
    {"ResultPanelUI.ProgressGroup", Has<&ResultPanelUI::ProgressGroup>},
    {"ResultPanelUI.resultLevelText", Has<&ResultPanelUI::resultLevelText>},
    {"ResultPanelUI.addCoinText", Has<&ResultPanelUI::addCoinText>},
    {"ResultPanelUI.targetPopsicleIcon", Has<&ResultPanelUI::targetPopsicleIcon>},
    {"ResultPanelUI.continueBtn", Has<&ResultPanelUI::continueBtn>},
    {"ResultPanelUI.resetBtn", Has<&ResultPanelUI::resetBtn>},
    {"UnlockPanel.lockBgImage_lockPanel", Has<&UnlockPanel::lockBgImage_lockPanel>},
    {"UnlockPanel.unlockImage_lockPanel", Has<&UnlockPanel::unlockImage_lockPanel>},
    {"UnlockPanel.unlockImage_unlockPanel", Has<&UnlockPanel::unlockImage_unlockPanel>},
    {"UnlockPanel.unlockDegreeText", Has<&UnlockPanel::unlockDegreeText>},
    {"UnlockPanel.unlockText", Has<&UnlockPanel::unlockText>},
    {"UnlockPanel.unlock_bg", Has<&UnlockPanel::unlock_bg>},
    {"UnlockPanel.adButton", Has<&UnlockPanel::adButton>},
    {"UnlockPanel.notAdButton", Has<&UnlockPanel::notAdButton>},
    {"UnlockPanel.light_gb", Has<&UnlockPanel::light_gb>},
    {"UnlockPanel.box", Has<&UnlockPanel::box>},
    {"UnlockPanel.nextButton", Has<&UnlockPanel::nextButton>},
    {"RateGame.rateGame", Has<&RateGame::rateGame>},
};

}  // namespace

std::span<const SceneReference> LevelCanvasReferences() {
    return kLevelCanvasReferences;
}

// Needs level.canvas and level.gm; guests and the two picture cameras are used if present. What is
// made later draws over what is made earlier, so the calls run from back to front: bubble and
// emoji, the panel with its parts, the doors, then settings and toast. level.panel is set at the
// end as the result.
void BuildLevelCanvas(LevelScene& level) {
    Transform& canvas = *level.canvas;
    GameManager* gm = level.gm;
    // The widgets below ask for sprites by name, so those made from the game data are registered
    // first. Without loaded data this step is skipped.
    if (G::dc.gd) PanelSprites::RegisterForData(*G::dc.gd, true);

    // The target picture and the result's picture are drawn by their cameras into textures.
    auto target = [](Camera* camera, const std::string& name, int size) {
        if (!camera) return;
        auto texture = std::make_shared<RenderTexture>(size, size);
        texture->name = name;
        camera->SetTargetTexture(texture);
    };
    target(gm->targetFoodCamera, kTargetTexture, 256);
    target(gm->foodCamera, kFoodTexture, 384);
    for (Camera* camera : {gm->targetFoodCamera, gm->foodCamera})
        if (camera) camera->backgroundColor = kCream;

    // The guest's bubble and reaction sit under the panels.
    if (gm->guests) gm->guests->GuestTargerIcon = BuildGuestBubble(canvas);
    gm->emojiBox = BuildEmoji(canvas);

    GameObject* panelObject = CreateUIObject("TapPanel", &canvas);
    Stretch(*panelObject);
    Built b;
    b.gm = gm;
    b.root = &panelObject->transform();
    b.texts = panelObject->AddComponent<SetContentByLanguage>();
    b.panel = panelObject->AddComponent<TapPanel>();
    TitleMaterials(*b.texts);

    // The order has two reasons. Later parts draw over earlier ones, and some read what others
    // stored: PinBottomCluster needs the gauges, prompts, rows and step buttons, and
    // BuildResultPanel needs the coin counter of the top bar.
    BuildTopBar(b);
    BuildGauges(b);
    BuildPrompts(b);
    BuildRows(b);
    BuildStepButtons(b);
    PinBottomCluster(*b.panel);
    BuildPerfectFx(*b.root);
    BuildRewardPanel(b);
    // The dark mask lies under the panels it is shown with: the failure panel and the result.
    b.panel->mask = MakeImage("mask", *b.root, {.size = Vec2(0.0f), .color = kShade});
    Stretch(*b.panel->mask->gameObject());
    // Touches stop at the mask, so the rows and buttons under it cannot be pressed while it shows.
    b.panel->mask->raycastTarget = true;
    BuildFailPanel(b);
    b.panel->results = BuildResultPanel(b);
    b.panel->unlockPanel = BuildUnlockPanel(b);
    // The unlock panel is hidden until this button opens it, so it is reached by handle, not _instance.
    Handle<UnlockPanel> unlock(b.panel->unlockPanel->GetComponent<UnlockPanel>());
    // BuildResultPanel has set continueBtn by now, so it is used without a test. The listener
    // could not be added there, as the unlock panel did not exist yet.
    b.panel->results->GetComponent<ResultPanelUI>()->continueBtn->onClick.AddListener([unlock] {
        if (unlock) unlock->UnlockUI();
    });
    b.panel->rateGamePanel = BuildRatePrompt(b);

    HideStepWidgets(*b.panel);

    // On the canvas, not in the panel, and made after it, so the doors cover the panel when they
    // close.
    gm->doors = BuildDoors(canvas);

    // The settings window and the toast draw over everything else.
    SettingPanelTexts settingTexts;
    // settingTexts is filled by the call; its three labels are then handed to the language pass of
    // the level, along with those of the panel.
    SettingPanel* settings = BuildSettingPanel(canvas, &settingTexts);
    b.texts->soundText = settingTexts.soundText;
    b.texts->shakeText = settingTexts.shakeText;
    b.texts->okText = settingTexts.okText;
    if (Button* settingBtn = b.panel->SettingBtn->GetComponent<Button>())
        settingBtn->onClick.AddPersistentCall(settings, "SettingBtnOnClick");
    BuildToast(canvas);

    level.panel = b.panel;
}

// Registers sprites, title textures and object templates under the paths by which other code asks
// for them. The functions given to RegisterTemplate make their object when they are called, with
// no parent, so the caller has to place it.
void RegisterPanelTemplates() {
    PanelSprites::RegisterFixed();
    // The data's records: read here when no level has loaded it yet (a reload adds new ones later).
    if (G::dc.gd) {
        PanelSprites::RegisterForData(*G::dc.gd, false);
    } else {
        // Loaded into a local object, so G::dc stays empty for the level to fill. If the load
        // fails, the sprites of the records are not registered here and the rest goes on.
        DataCenter dc;
        if (dc.Load() && dc.gd) PanelSprites::RegisterForData(*dc.gd, false);
    }
    for (const char* lang : {"en", "cn"}) {
        for (const char* title : {"vip", "perfect", "good"}) {
            // The vip title takes the picture called great: UISprites/title_great_en, for example,
            // becomes MaterialTextures/title_vip_en. The titles perfect and good keep their names.
            const std::string sprite = std::string("UISprites/title_") +
                                       (std::string(title) == "vip" ? "great" : title) + "_" + lang;
            if (SpritePtr s = PanelSprites::Get(sprite))
                Resources::Add<Texture2D>(std::string("MaterialTextures/title_") + title + "_" + lang,
                                          s->texture);
        }
    }

    Resources::RegisterTemplate("SpritePrefab/CoinRawImage", [] {
        GameObject* coin = CreateUIObject("CoinRawImage", nullptr, {60.0f, 60.0f});
        RawImage* raw = coin->AddComponent<RawImage>();
        raw->texture = PanelSprites::kCoinQuarters;
        raw->raycastTarget = false;
        coin->AddComponent<FlyCoin>();
        return coin;
    });
    // One digit of a number. It has no picture until its user sets one, and its height of 60 is
    // that of the NumberParent line in the celebration template.
    Resources::RegisterTemplate("SpritePrefab/numberPrefab", [] {
        GameObject* digit = CreateUIObject("numberPrefab", nullptr, {44.0f, 60.0f});
        AddImage(*digit, {});
        return digit;
    });
    // A title picture over a line of digits. The line is 300 wide and centres what is put into it,
    // so numbers of different length stay under the title's middle.
    Resources::RegisterTemplate("SpritePrefab/CelebrationText", [] {
        GameObject* root = CreateUIObject("CelebrationText", nullptr, {360.0f, 200.0f});
        auto* celebration = root->AddComponent<CelebrationController>();
        celebration->celebrateImg =
            MakeImage("celebrateImg", root->transform(), {.pos = {0.0f, 30.0f}, .size = {360.0f, 120.0f}});
        GameObject* numbers = MakeNode("NumberParent", root->transform(), {0.0f, -60.0f}, {300.0f, 60.0f});
        auto* line = numbers->AddComponent<HorizontalLayoutGroup>();
        line->childAlignment = TextAnchor::MiddleCenter;
        celebration->NumberParent = numbers;
        // The level's perfect effect, which a perfect replays.
        if (GameObject* canvas = GameObject::Find("Canvas")) {
            // Looked up when the object is made, not at registration, because the level's canvas
            // may not exist yet then. If the canvas or the path TapPanel/perfectFx is not found,
            // perfectFx keeps its default.
            if (Transform* fx = canvas->transform().Find("TapPanel/perfectFx"))
                celebration->perfectFx = fx->gameObject();
        }
        return root;
    });
    // One node of the strip in the unlock card; 56 x 56 is the cell size of the grid that
    // BuildUnlockPanel makes.
    Resources::RegisterTemplate("UnlockPrefab/UnlockLevel", [] {
        GameObject* node = CreateUIObject("UnlockLevel", nullptr, {56.0f, 56.0f});
        AddImage(*node, PanelSprites::kStripDone);
        return node;
    });
    Resources::RegisterTemplate("UnlockPrefab/UnlockImage", [] {
        GameObject* marker = CreateUIObject("UnlockImage", nullptr, {44.0f, 44.0f});
        // With its middle at 50 and a height of 44 the marker begins at 28, which is just the top
        // edge of a 56 high strip node it is centred on.
        RectOf(*marker)->SetAnchoredPosition({0.0f, 50.0f});
        AddImage(*marker, PanelSprites::kStar);
        return marker;
    });
}

}  // namespace df
