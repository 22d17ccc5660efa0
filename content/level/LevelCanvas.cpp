// The level's screen: the in-level panel with its rows, prompts and next-step buttons, the reward
// start panel, the result and unlock panels, the rating prompt, the settings window, the toast, the
// guest's bubble, the emoji box and the doors. Portrait 750 x 1334: labels at the top, the target
// picture upper left, prompts in the lower middle, the choice rows and next-step buttons at the bottom.

#include <cmath>
#include <memory>
#include <string>

#include "content/level/LevelScene.h"
#include "content/ui/PanelSprites.h"
#include "content/ui/SettingPanelTemplate.h"
#include "content/ui/ToastTemplate.h"
#include "content/world/GuestTemplates.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/render/AnimationClip.h"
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

namespace df {

namespace {

// --- Look ---

const Color kInk{0.33f, 0.22f, 0.2f, 1.0f};
const Color kWhite = Color::White();
const Color kCoral{1.0f, 0.55f, 0.45f, 1.0f};
const Color kMint{0.4f, 0.78f, 0.62f, 1.0f};
const Color kSky{0.45f, 0.68f, 0.95f, 1.0f};
const Color kCream{1.0f, 0.97f, 0.92f, 1.0f};
// Behind a panel: the scene dims but stays in view.
const Color kShade{0.0f, 0.0f, 0.0f, 0.45f};
const Color kGoodZone{0.55f, 0.85f, 0.45f, 1.0f};
const Color kPerfectZone{1.0f, 0.78f, 0.25f, 1.0f};
const Color kTrack{0.25f, 0.3f, 0.4f, 0.85f};

constexpr float kRowY = -410.0f;
constexpr float kRowGap = 230.0f;
constexpr float kRowButton = 190.0f;
constexpr float kTipsY = -265.0f;
constexpr float kPromptY = -190.0f;
constexpr float kStepPromptY = -300.0f;
// The next-step buttons stand at (0, -477) in this holder, under the rows.
constexpr float kStepButtonsY = -110.0f;
constexpr Vec2 kStepButton{300.0f, 110.0f};
const std::string kTargetTexture = "TargetFoodTexture";
const std::string kFoodTexture = "FoodTexture";

// --- Widgets ---

Text* FirstChildTextOf(Button* button) {
    if (!button || button->transform().childCount() == 0) return nullptr;
    return button->transform().GetChild(0)->gameObject()->GetComponent<Text>();
}

GameObject* Node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    GameObject* go = CreateUIObject(name, &parent, size);
    RectOf(*go)->SetAnchoredPosition(pos);
    return go;
}

void Stretch(GameObject& go) {
    RectTransform* rect = RectOf(go);
    rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect->SetSizeDelta(Vec2(0.0f));
    rect->SetAnchoredPosition(Vec2(0.0f));
}

// Decorations let touches through to the scene; only buttons and blocking backgrounds take them.
Image* AddImage(GameObject& go, const std::string& sprite, const Color& color, bool catchesTouch = false) {
    Image* image = go.AddComponent<Image>();
    const Vec2 size = RectOf(go)->sizeDelta();
    const bool sized = size.x > 0 && size.y > 0 && std::abs(size.x - size.y) > 1;
    if (sized && sprite == PanelSprites::kRoundRect)
        image->sprite = PanelSprites::RoundRectFor(size);
    else if (sized && sprite == PanelSprites::kPill)
        image->sprite = PanelSprites::PillFor(size);
    else
        image->sprite = PanelSprites::Get(sprite);
    image->color = color;
    image->raycastTarget = catchesTouch;
    return image;
}

Image* MakeImage(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& sprite,
                 const Color& color = Color::White()) {
    return AddImage(*Node(name, parent, pos, size), sprite, color);
}

Text* MakeText(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, int fontSize,
               const Color& color = kInk, const std::string& text = {}) {
    GameObject* go = Node(name, parent, pos, size);
    Text* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// A prompt over the scene: white with a rim of ink, readable on the cloth, the mould and the liquid.
Text* Prompt(Text* t) {
    t->outlineWidth = 5.0f;
    t->outlineColor = kInk;
    return t;
}

Button* MakeButton(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& sprite,
                   const Color& color) {
    GameObject* go = Node(name, parent, pos, size);
    AddImage(*go, sprite, color, true);
    return go->AddComponent<Button>();
}

// A pill button with its label as the first child.
Button* MakeLabelButton(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const Color& color,
                        Text** label) {
    Button* b = MakeButton(name, parent, pos, size, PanelSprites::kPill, color);
    Text* t = MakeText(name + "Text", b->transform(), Vec2(0.0f), size, 40, kWhite);
    if (label) *label = t;
    return b;
}

// A round button with an icon child.
Button* MakeIconButton(const std::string& name, Transform& parent, Vec2 pos, const std::string& icon,
                       const Color& color) {
    Button* b = MakeButton(name, parent, pos, {96.0f, 96.0f}, PanelSprites::kCircle, color);
    MakeImage(name + "Icon", b->transform(), Vec2(0.0f), {60.0f, 60.0f}, icon);
    return b;
}

// Calls a GameManager step by name: the steps of the lines that are not in this build answer with a
// log line instead of a crash.
std::function<void()> CallStep(GameManager* gm, std::string method, MethodArg arg = {}) {
    Handle<GameManager> h(gm);
    return [h, method = std::move(method), arg] {
        if (!h) return;
        if (!Methods::Call(*h.get(), method, arg))
            Log::Warning("GameManager has no step ", method, " in this build");
    };
}

// --- Row buttons ---

// The leave animation of a chosen row's buttons: a hop, a shrink, then ButtonController.Test hides them.
std::shared_ptr<AnimatorController> RowButtonController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "RowButtonLeave";
        AnimationCurve scale({Keyframe(0, 1), Keyframe(0.12f, 1.15f), Keyframe(0.35f, 0.0f)});
        clip->SetCurve("", ClipProperty::ScaleX, scale);
        clip->SetCurve("", ClipProperty::ScaleY, scale);
        clip->AddEvent({0.35f, "Test", {}});
        auto c = std::make_shared<AnimatorController>();
        c->name = "RowButton";
        c->AddState("Leave", clip);
        return c;
    }();
    return controller;
}

GameObject* MakeRow(const std::string& name, Transform& parent, int buttons, const std::string& bgSprite,
                    std::function<void(int)> onChoose) {
    GameObject* row = Node(name, parent, {0.0f, kRowY}, {kRowGap * buttons, kRowButton});
    for (int i = 0; i < buttons; ++i) {
        const std::string id = name + "_" + std::to_string(i);
        const float x = (i - (buttons - 1) / 2.0f) * kRowGap;
        Button* b = MakeButton(id, row->transform(), {x, 0.0f}, {kRowButton, kRowButton}, bgSprite, kWhite);
        // The first child shows the item; scripts pick a button by this picture's sprite name.
        MakeImage(id + "_icon", b->transform(), {0.0f, 4.0f}, {150.0f, 150.0f}, {});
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
    GameObject* holder = Node(name + "Parent", parent, {0.0f, kTipsY}, {520.0f, 76.0f});
    AddImage(*holder, PanelSprites::kPill, Color(1, 1, 1, 0.85f));
    return MakeText(name, holder->transform(), Vec2(0.0f), {520.0f, 76.0f}, 38);
}

// --- The perfect title ---

// Shown again each time it is switched off and on: it pops in, holds, shrinks and hides itself.
std::shared_ptr<AnimatorController> PerfectPopController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "PerfectPop";
        AnimationCurve scale({Keyframe(0, 0), Keyframe(0.25f, 1.2f), Keyframe(0.4f, 1.0f),
                              Keyframe(1.2f, 1.0f), Keyframe(1.5f, 0.0f)});
        clip->SetCurve("", ClipProperty::ScaleX, scale);
        clip->SetCurve("", ClipProperty::ScaleY, scale);
        clip->AddEvent({1.5f, "Test", {}});
        auto c = std::make_shared<AnimatorController>();
        c->name = "PerfectPop";
        c->AddState("Pop", clip);
        return c;
    }();
    return controller;
}

// The effect a perfect pour or release replays (the celebration itself hides on a perfect).
void BuildPerfectFx(Transform& root) {
    Image* title = MakeImage("perfectFx", root, {0.0f, 180.0f}, {420.0f, 140.0f},
                             "UISprites/title_perfect_" + Store::Get().GetString(G::LANG, "en"));
    Animator* pop = title->gameObject()->AddComponent<Animator>();
    pop->SetController(PerfectPopController());
    title->gameObject()->AddComponent<ButtonController>();
    title->gameObject()->SetActive(false);
}

// --- Coin counter animation ---

std::shared_ptr<AnimatorController> CoinBlowController() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "CoinBlow";
        AnimationCurve scale({Keyframe(0, 1), Keyframe(0.15f, 1.35f), Keyframe(0.4f, 1.0f)});
        clip->SetCurve("", ClipProperty::ScaleX, scale);
        clip->SetCurve("", ClipProperty::ScaleY, scale);
        auto c = std::make_shared<AnimatorController>();
        c->name = "Coins";
        c->AddParameter("blow", AnimatorParameterType::Trigger);
        c->AddState("blow", clip);
        c->AddAnyStateTransition("blow", {{AnimatorConditionMode::If, "blow", 0}}).canTransitionToSelf = true;
        return c;
    }();
    return controller;
}

// --- The parts of the panel ---

struct Built {
    TapPanel* panel = nullptr;
    SetContentByLanguage* texts = nullptr;
    GameManager* gm = nullptr;
    Transform* root = nullptr;  // the panel's object
};

void BuildTopBar(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;

    // The target picture: what the target camera sees of the ordered food.
    GameObject* target = Node("targetFoodBg", root, {-230.0f, 300.0f}, {210.0f, 210.0f});
    AddImage(*target, PanelSprites::kRoundRect, Color(1, 1, 1, 0.9f));
    GameObject* picture = Node("targetFoodPicture", target->transform(), Vec2(0.0f), {190.0f, 190.0f});
    RawImage* raw = picture->AddComponent<RawImage>();
    raw->texture = kTargetTexture;
    raw->raycastTarget = false;
    p.targetFoodBg = target;

    GameObject* level = Node("Level", root, {0.0f, 590.0f}, {290.0f, 90.0f});
    AddImage(*level, PanelSprites::kPill, Color(1, 1, 1, 0.85f));
    p.Level = level;
    p.levelText = MakeText("levelText", level->transform(), Vec2(0.0f), {290.0f, 90.0f}, 46);

    GameObject* coin = Node("Coin", root, {268.0f, 590.0f}, {196.0f, 76.0f});
    AddImage(*coin, PanelSprites::kPill, Color(0, 0, 0, 0.35f));
    MakeImage("coinIcon", coin->transform(), {-66.0f, 0.0f}, {60.0f, 60.0f}, PanelSprites::kCoin);
    p.coinsText = MakeText("coinsText", coin->transform(), {22.0f, 0.0f}, {130.0f, 70.0f}, 38, kWhite);
    Animator* blow = p.coinsText->gameObject()->AddComponent<Animator>();
    blow->SetController(CoinBlowController());
    blow->SetEnabled(false);
    p.Coin = coin;

    Button* setting = MakeIconButton("SettingBtn", root, {-310.0f, 590.0f}, PanelSprites::kGear, kSky);
    p.SettingBtn = setting->gameObject();
    Button* reset = MakeIconButton("ResetBtn", root, {-310.0f, 480.0f}, PanelSprites::kRetry, kCoral);
    p.ResetBtn = reset->gameObject();
    p.resetBtn = reset;
    reset->onClick.AddPersistentCall(b.gm, "Reset", false);

    Button* shop = MakeIconButton("ShopButton", root, {310.0f, 480.0f}, PanelSprites::kShop, kMint);
    p.ShopButton = shop->gameObject();
    shop->onClick.AddListener([] {
        if (Engine::Get().HasScene(Scenes::SHOP_SCENE))
            SceneManager::LoadScene(Scenes::SHOP_SCENE);
        else
            Log::Warning("the shop is not in this build");
    });
    Button* upgrade =
        MakeIconButton("GoUpgradeBtn", root, {310.0f, 370.0f}, PanelSprites::kUpgrade, kPerfectZone);
    p.GoUpgradeBtn = upgrade->gameObject();
    upgrade->onClick.AddListener(CallStep(b.gm, "BtnOnClickUpgradeScene"));
    p.TipsImg = MakeImage("TipsImg", upgrade->transform(), {34.0f, 34.0f}, {28.0f, 28.0f},
                          PanelSprites::kCircle, Color(0.95f, 0.25f, 0.3f, 1))
                    ->gameObject();
    Button* cancel = MakeIconButton("CancelBtn", root, {-310.0f, 590.0f}, PanelSprites::kArrow, kCoral);
    cancel->transform().GetChild(0)->SetLocalEulerAngles(Vec3(0, 0, 90));
    cancel->onClick.AddListener(CallStep(b.gm, "BtnOnClickUpgradeCancel"));
    p.CancelBtn = cancel->gameObject();
    // The upgrade view's title shows and hides with its cancel button.
    b.texts->titleText =
        MakeText("titleText", cancel->transform(), {310.0f, -110.0f}, {400.0f, 70.0f}, 44, kInk);
}

void BuildGauges(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;

    p.emitterTag = MakeImage("emitterTag", root, {0.0f, 200.0f}, {64.0f, 64.0f}, PanelSprites::kArrow, kCoral)
                       ->gameObject();
    p.emitterTag->transform().SetLocalEulerAngles(Vec3(0, 0, 180));

    // The pour gauge: the taste's picture over a bar that fills from the bottom.
    GameObject* tips = Node("tasteTipsGroup", root, {300.0f, 60.0f}, {90.0f, 420.0f});
    auto* gauge = tips->AddComponent<TasteTipsGroupController>();
    MakeImage("tasteTipsTrack", tips->transform(), {0.0f, -40.0f}, {44.0f, 300.0f}, PanelSprites::kRoundRect,
              kTrack);
    Image* fill = MakeImage("tasteTipsFill", tips->transform(), {0.0f, -40.0f}, {36.0f, 292.0f},
                            PanelSprites::kRoundRect, kMint);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    fill->fillOrigin = static_cast<int>(OriginVertical::Bottom);
    fill->SetFillAmount(0);
    gauge->fillProgress = fill;
    gauge->tasteIcon = MakeImage("tasteTipsIcon", tips->transform(), {0.0f, 160.0f}, {90.0f, 90.0f},
                                 PanelSprites::kCircle, kCream);
    p.tasteTipsGroup = tips;

    // The freeze timer: the coloured zones, the time bar under them and the perfect marker above.
    GameObject* slider = Node("OpenMouldSliderParent", root, {0.0f, -430.0f}, {460.0f, 140.0f});
    auto* timing = slider->AddComponent<MouldSliderController>();
    const float w = MouldSliderController::kBarWidth;
    MakeImage("sliderTrack", slider->transform(), Vec2(0.0f), {w + 16, 52.0f}, PanelSprites::kRoundRect,
              kTrack);
    auto zone = [&](const std::string& name, const Color& c) {
        Image* z = MakeImage(name, slider->transform(), Vec2(0.0f), {w, 36.0f}, {}, c);
        z->type = ImageType::Filled;
        z->fillMethod = FillMethod::Horizontal;
        z->fillOrigin = static_cast<int>(OriginHorizontal::Right);
        z->SetFillAmount(0);
        return z;
    };
    timing->frontgoodTiao = zone("frontgoodTiao", kGoodZone);
    timing->perfectTiao = zone("perfectTiao", kPerfectZone);
    timing->backgoodTiao = zone("backgoodTiao", kGoodZone);
    Image* bar = MakeImage("timeTiao", slider->transform(), {0.0f, -36.0f}, {w, 14.0f}, {}, kWhite);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = static_cast<int>(OriginHorizontal::Left);
    bar->SetFillAmount(0);
    GameObject* handle = Node("timeHandle", bar->transform(), Vec2(0.0f), {10.0f, 70.0f});
    AddImage(*handle, PanelSprites::kRoundRect, kInk);
    RectOf(*handle)->SetSizeDelta({10.0f, 70.0f});
    Scrollbar* scroll = bar->gameObject()->AddComponent<Scrollbar>();
    scroll->handleRect = RectOf(*handle);
    scroll->SetSize(0.0f);
    scroll->interactable = false;
    timing->timeTiao = bar;
    timing->perfectImage = MakeImage("perfectImage", slider->transform(), {0.0f, 56.0f}, {96.0f, 64.0f}, {});
    b.texts->perfectImage = timing->perfectImage;
    p.OpenMouldSliderParent = slider;

    p.gapFiller =
        MakeImage("gapFiller", root, {0.0f, -600.0f}, {750.0f, 140.0f}, {}, Color(1, 1, 1, 0))->gameObject();
}

void BuildPrompts(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = *b.root;

    GameObject* hold = Node("HoldToOpen", root, {0.0f, kPromptY}, {520.0f, 96.0f});
    Prompt(MakeText("HoldToOpenText", hold->transform(), Vec2(0.0f), {520.0f, 96.0f}, 56, kWhite));
    p.HoldToOpen = hold;
    // The finger pulses with the start prompt and leaves with it.
    p.finger =
        MakeImage("finger", hold->transform(), {150.0f, -80.0f}, {64.0f, 96.0f}, PanelSprites::kFinger);

    p.holdToFreeze = Prompt(MakeText("holdToFreeze", root, {0.0f, kStepPromptY}, {600.0f, 80.0f}, 50, kWhite));
    p.holdToHeat = Prompt(MakeText("holdToHeat", root, {0.0f, kStepPromptY}, {600.0f, 80.0f}, 50, kWhite));
    p.rotateToStir = Prompt(MakeText("rotateToStir", root, {0.0f, kStepPromptY}, {600.0f, 80.0f}, 50, kWhite));

    p.chooseAnyDipBg = MakeImage("chooseAnyDipBg", root, {0.0f, kTipsY}, {560.0f, 80.0f}, PanelSprites::kPill,
                                 Color(1, 1, 1, 0.85f));
    MakeText("chooseAnyDipText", p.chooseAnyDipBg->transform(), Vec2(0.0f), {560.0f, 80.0f}, 38);
    p.decorationTipBg = MakeImage("decorationTipBg", root, {0.0f, kTipsY}, {560.0f, 80.0f},
                                  PanelSprites::kPill, Color(1, 1, 1, 0.85f));
    b.texts->decorationTipText =
        MakeText("decorationTipText", p.decorationTipBg->transform(), Vec2(0.0f), {560.0f, 80.0f}, 38);

    p.modelTips = MakeTips("modelTips", root);
    p.tasteTips = MakeTips("tasteTips", root);
    p.glassTips = MakeTips("glassTips", root);
    p.spoonTips = MakeTips("spoonTips", root);
}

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

void BuildStepButtons(Built& b) {
    TapPanel& p = *b.panel;
    Transform& root = Node("stepButtons", *b.root, {0.0f, kStepButtonsY}, {750.0f, 10.0f})->transform();
    Handle<GameManager> h(b.gm);

    p.toNextBtn = MakeLabelButton("toNextBtn", root, {0.0f, -477.0f}, kStepButton, kCoral, nullptr);
    b.texts->nextBtnText = FirstChildTextOf(p.toNextBtn);
    p.toNextBtn->onClick.AddListener([h] {
        if (h) h->CloseMould();
    });
    p.toAddSeasoningBtn =
        MakeLabelButton("toAddSeasoningBtn", root, {0.0f, -477.0f}, kStepButton, kMint, nullptr);
    b.texts->addSeasoningText = FirstChildTextOf(p.toAddSeasoningBtn);
    p.toAddSeasoningBtn->onClick.AddListener([h] {
        if (h) h->AddSeasoning();
    });
    Text* cuiPiLabel = nullptr;
    p.toAddCuiPiBtn = MakeLabelButton("toAddCuiPiBtn", root, {0.0f, -477.0f}, kStepButton, kSky, &cuiPiLabel);
    cuiPiLabel->text = L::_("DONE");
    p.toAddCuiPiBtn->onClick.AddListener([h] {
        if (h) h->AddCuiPiFinish();
    });
    p.toShakeBtn = MakeLabelButton("toShakeBtn", *b.root, {190.0f, -590.0f}, {240.0f, 96.0f}, kSky, nullptr);
    b.texts->ShakeBtnText = FirstChildTextOf(p.toShakeBtn);
    p.toShakeBtn->onClick.AddListener(CallStep(b.gm, "ChooseToShakeBtn"));
    // Shown by the taiyaki's bake, which has no click target of its own here.
    p.FinishOpenBtn = MakeIconButton("FinishOpenBtn", *b.root, {230.0f, -587.0f}, PanelSprites::kArrow, kMint)
                          ->gameObject();
}

void BuildFailPanel(Built& b) {
    GameObject* fail = Node("failPanel", *b.root, Vec2(0.0f), Vec2(0.0f));
    Stretch(*fail);
    // Shown over the mask, which already darkens the scene; it still takes every touch.
    AddImage(*fail, {}, Color(0, 0, 0, 0), true);
    MakeImage("failTitle", fail->transform(), {0.0f, 160.0f}, {360.0f, 120.0f},
              "UISprites/title_oops_" + Store::Get().GetString(G::LANG, "en"));
    Button* retry =
        MakeIconButton("failRetryBtn", fail->transform(), {0.0f, -40.0f}, PanelSprites::kRetry, kCoral);
    RectOf(*retry->gameObject())->SetSizeDelta({140.0f, 140.0f});
    retry->onClick.AddPersistentCall(b.gm, "BtnOnClickRetryLevel");
    b.panel->failPanel = fail;
}

void BuildRewardPanel(Built& b) {
    TapPanel& p = *b.panel;
    GameObject* reward = Node("rewardPanel", *b.root, Vec2(0.0f), Vec2(0.0f));
    Stretch(*reward);
    // It takes every touch: a reward level starts only through its buttons.
    AddImage(*reward, {}, kShade, true);
    Transform& r = reward->transform();
    MakeImage("rewardWindow", r, {0.0f, 10.0f}, {560.0f, 680.0f}, PanelSprites::kRoundRect, kCream);
    GameObject* title = Node("vipT", r, {0.0f, 270.0f}, {480.0f, 100.0f});
    b.texts->rewardText =
        MakeText("rewardText", title->transform(), Vec2(0.0f), {480.0f, 100.0f}, 64, kCoral);
    p.vipT = title;
    p.VipImage = MakeImage("VipImage", r, {0.0f, 120.0f}, {190.0f, 190.0f}, PanelSprites::kVip);
    MakeText("VipImageText", p.VipImage->transform(), {0.0f, -120.0f}, {200.0f, 70.0f}, 60, kCoral);
    Button* start = MakeLabelButton("StartGame", r, {0.0f, -150.0f}, {320.0f, 110.0f}, kMint, nullptr);
    b.texts->vipStartText = FirstChildTextOf(start);
    start->onClick.AddListener([panel = Handle<TapPanel>(&p)] {
        if (panel) panel->StartGame();
    });
    Button* skip =
        MakeLabelButton("skipIt", r, {0.0f, -265.0f}, {240.0f, 84.0f}, Color(0.6f, 0.6f, 0.64f, 1), nullptr);
    b.texts->vipSkipText = FirstChildTextOf(skip);
    // Skipping leaves the reward level for the next one; its record is not offered again.
    skip->onClick.AddPersistentCall(b.gm, "BtnOnClickNextLevel");
    p.skipIt = skip;
    for (GameObject* go : {reward, title, p.VipImage->gameObject(), skip->gameObject()}) go->SetActive(false);
    p.rewardPanel = reward;
}

ProgressController* MakeBar(const std::string& name, Transform& parent, float y, Handle<Text>* label) {
    GameObject* bar = Node(name, parent, {0.0f, y}, {520.0f, 80.0f});
    auto* progress = bar->AddComponent<ProgressController>();
    Text* text = MakeText(name + "Label", bar->transform(), {-150.0f, 0.0f}, {220.0f, 60.0f}, 28);
    MakeImage(name + "Track", bar->transform(), {90.0f, 0.0f}, {240.0f, 34.0f}, PanelSprites::kPill, kTrack);
    Image* fill = MakeImage(name + "Fill", bar->transform(), {90.0f, 0.0f}, {232.0f, 26.0f},
                            PanelSprites::kPill, kMint);
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0);
    Image* star =
        MakeImage(name + "Star", bar->transform(), {238.0f, 0.0f}, {52.0f, 52.0f}, PanelSprites::kStar);
    star->gameObject()->SetActive(false);
    progress->fillImage = fill;
    progress->starImage = star;
    progress->decText = text;
    if (label) *label = text;
    return progress;
}

GameObject* BuildResultPanel(Built& b) {
    GameObject* results = Node("ResultPanel", *b.root, {0.0f, 40.0f}, {640.0f, 1040.0f});
    results->AddComponent<CanvasGroup>();
    auto* panel = results->AddComponent<ResultPanelUI>();
    Transform& r = results->transform();
    AddImage(*results, PanelSprites::kRoundRect, kCream, true);
    b.texts->passText = MakeText("passText", r, {0.0f, 455.0f}, {560.0f, 80.0f}, 52, kCoral);
    panel->resultLevelText = MakeText("resultLevelText", r, {0.0f, 390.0f}, {400.0f, 60.0f}, 40);

    // The food that was made, as the result camera sees it, and the picture of what was ordered.
    GameObject* made = Node("resultFoodPicture", r, {0.0f, 245.0f}, {220.0f, 220.0f});
    RawImage* raw = made->AddComponent<RawImage>();
    raw->texture = kFoodTexture;
    raw->raycastTarget = false;
    MakeImage("targetPopsicleBg", r, {210.0f, 300.0f}, {120.0f, 120.0f}, PanelSprites::kBubble);
    panel->targetPopsicleIcon = MakeImage("targetPopsicleIcon", r, {210.0f, 310.0f}, {90.0f, 90.0f}, {});

    GameObject* stars = Node("starGroup", r, {0.0f, 60.0f}, {420.0f, 120.0f});
    for (int i = 0; i < 3; ++i) {
        GameObject* star = Node("resultStar" + std::to_string(i), stars->transform(),
                                {(i - 1) * 130.0f, i == 1 ? 16.0f : 0.0f}, {110.0f, 110.0f});
        AddImage(*star, PanelSprites::kStar, Color(0.3f, 0.3f, 0.35f, 0.35f));
        MakeImage("resultStarFlash" + std::to_string(i), star->transform(), Vec2(0.0f), {150.0f, 150.0f},
                  PanelSprites::kStarFlash)
            ->gameObject()
            ->SetActive(false);
        MakeImage("resultStarLit" + std::to_string(i), star->transform(), Vec2(0.0f), {110.0f, 110.0f},
                  PanelSprites::kStar)
            ->gameObject()
            ->SetActive(false);
    }
    panel->starGroup = stars;

    GameObject* bars = Node("ProgressGroup", r, {0.0f, -140.0f}, {520.0f, 260.0f});
    MakeBar("shapeBar", bars->transform(), 85.0f, &b.texts->flavor1Text);
    MakeBar("tasteBar", bars->transform(), 0.0f, &b.texts->flavor2Text);
    MakeBar("handlingBar", bars->transform(), -85.0f, &b.texts->flavor3Text);
    panel->ProgressGroup = bars;

    GameObject* earned = Node("startCoinPos", r, {0.0f, -305.0f}, {240.0f, 70.0f});
    MakeImage("earnedCoinIcon", earned->transform(), {-60.0f, 0.0f}, {60.0f, 60.0f}, PanelSprites::kCoin);
    panel->addCoinText =
        MakeText("addCoinText", earned->transform(), {40.0f, 0.0f}, {140.0f, 60.0f}, 44, kInk);
    panel->startCoinPos = earned;
    panel->targetCoinPos = b.panel->Coin;

    Button* next = MakeLabelButton("continueBtn", r, {0.0f, -405.0f}, {340.0f, 110.0f}, kCoral, nullptr);
    b.texts->completeBtnText = FirstChildTextOf(next);
    panel->continueBtn = next;
    Button* retry = MakeIconButton("resultResetBtn", r, {-240.0f, -405.0f}, PanelSprites::kRetry, kSky);
    retry->onClick.AddPersistentCall(b.gm, "BtnOnClickRetryLevel");
    panel->resetBtn = retry;
    return results;
}

GameObject* BuildUnlockPanel(Built& b) {
    GameObject* unlock = Node("unlockPanel", *b.root, {0.0f, 20.0f}, {640.0f, 1000.0f});
    auto* panel = unlock->AddComponent<UnlockPanel>();
    AddImage(*unlock, PanelSprites::kRoundRect, kCream, true);
    Transform& u = unlock->transform();
    b.texts->newLockText = MakeText("newLockText", u, {0.0f, 420.0f}, {560.0f, 80.0f}, 52, kCoral);

    GameObject* locked = Node("Locked", u, {0.0f, 60.0f}, {600.0f, 600.0f});
    Transform& l = locked->transform();
    panel->lockBgImage_lockPanel =
        MakeImage("lockBgImage_lockPanel", l, {0.0f, 100.0f}, {300.0f, 300.0f}, {});
    Image* fill = MakeImage("unlockImage_lockPanel", l, {0.0f, 100.0f}, {300.0f, 300.0f}, {});
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Vertical;
    fill->SetFillAmount(0);
    panel->unlockImage_lockPanel = fill;
    panel->unlockDegreeText = MakeText("unlockDegreeText", l, {0.0f, -90.0f}, {240.0f, 70.0f}, 48, kInk);
    GameObject* box = Node("box", l, {0.0f, -200.0f}, {560.0f, 70.0f});
    auto* grid = box->AddComponent<GridLayoutGroup>();
    grid->cellSize = {56.0f, 56.0f};
    grid->spacing = {20.0f, 0.0f};
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 1;
    grid->childAlignment = TextAnchor::MiddleCenter;
    panel->box = box;

    GameObject* earned = Node("Unlocked", u, {0.0f, 60.0f}, {600.0f, 600.0f});
    Transform& e = earned->transform();
    panel->unlock_bg =
        MakeImage("unlock_bg", e, {0.0f, 100.0f}, {440.0f, 440.0f}, PanelSprites::kStarFlash)->gameObject();
    Image* back = MakeImage("unlockImage_unlockPanel", e, {0.0f, 100.0f}, {300.0f, 300.0f}, {});
    Image* front =
        MakeImage("unlockImage_unlockPanelFill", back->transform(), Vec2(0.0f), {300.0f, 300.0f}, {});
    front->type = ImageType::Filled;
    front->fillMethod = FillMethod::Vertical;
    front->SetFillAmount(0);
    panel->unlockImage_unlockPanel = back;
    panel->unlockText = MakeText("unlockText", e, {0.0f, -110.0f}, {520.0f, 70.0f}, 44, kInk);
    panel->light_gb = MakeImage("light_gb", u, {0.0f, 160.0f}, {480.0f, 480.0f}, PanelSprites::kStarFlash,
                                Color(1, 1, 1, 0.6f))
                          ->gameObject();
    panel->light_gb->transform().SetSiblingIndex(1);
    panel->light_gb->SetActive(false);

    Handle<UnlockPanel> h(panel);
    auto proceed = [h] {
        if (h) h->ContinueOnClick();
    };
    GameObject* ad = Node("adButton", u, {0.0f, -340.0f}, {600.0f, 240.0f});
    Text* videoLabel = nullptr;
    Button* video = MakeLabelButton("unlockVideoBtn", ad->transform(), {0.0f, 50.0f}, {340.0f, 110.0f},
                                    kPerfectZone, &videoLabel);
    b.texts->unlockText = videoLabel;
    video->onClick.AddListener([h] {
        if (h) h->LockAd();
    });
    Button* decline = MakeLabelButton("ContinueButton", ad->transform(), {0.0f, -70.0f}, {280.0f, 80.0f},
                                      Color(0.6f, 0.6f, 0.64f, 1), nullptr);
    b.texts->nothankText = FirstChildTextOf(decline);
    decline->onClick.AddListener(proceed);
    panel->adButton = ad;

    GameObject* notAd = Node("notAdButton", u, {0.0f, -340.0f}, {600.0f, 140.0f});
    Button* next =
        MakeLabelButton("nextButton", notAd->transform(), Vec2(0.0f), {340.0f, 110.0f}, kCoral, nullptr);
    b.texts->nextLevelText = FirstChildTextOf(next);
    next->onClick.AddListener(proceed);
    panel->notAdButton = notAd;
    panel->nextButton = next;

    Handle<GameManager> gm(b.gm);
    Handle<TapPanel> tap(b.panel);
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

RateGame* BuildRatePrompt(Built& b) {
    GameObject* prompt = Node("RateGame", *b.root, Vec2(0.0f), Vec2(0.0f));
    Stretch(*prompt);
    AddImage(*prompt, {}, kShade, true);
    auto* rate = prompt->AddComponent<RateGame>();
    GameObject* inner = Node("rateGame", prompt->transform(), {0.0f, 40.0f}, {560.0f, 520.0f});
    AddImage(*inner, PanelSprites::kRoundRect, kCream);
    Transform& i = inner->transform();
    b.texts->commentText = MakeText("commentText", i, {0.0f, 180.0f}, {480.0f, 80.0f}, 52, kCoral);
    for (int k = 0; k < 5; ++k)
        MakeImage("rateStar" + std::to_string(k), i, {(k - 2) * 92.0f, 50.0f}, {80.0f, 80.0f},
                  PanelSprites::kStar);
    Handle<RateGame> h(rate);
    Button* go = MakeLabelButton("goRateBtn", i, {0.0f, -90.0f}, {300.0f, 100.0f}, kMint, nullptr);
    b.texts->goRateText = FirstChildTextOf(go);
    go->onClick.AddListener([h] {
        if (h) h->GoRateGameBtnOnClick();
    });
    Button* cancel = MakeLabelButton("rateCancelBtn", i, {0.0f, -200.0f}, {240.0f, 80.0f},
                                     Color(0.6f, 0.6f, 0.64f, 1), nullptr);
    b.texts->cancelText = FirstChildTextOf(cancel);
    cancel->onClick.AddListener([h] {
        if (h) h->CancelBtnOnClick();
    });
    rate->rateGame = inner;
    return rate;
}

// The guest's speech bubble, placed over the guest's head by the guest itself.
Image* BuildGuestBubble(Transform& canvas) {
    GameObject* bubble = Node("GuestTargerIcon", canvas, {150.0f, 300.0f}, {170.0f, 170.0f});
    Image* image = AddImage(*bubble, PanelSprites::kBubble, kWhite);
    MakeImage("GuestTargerIconFood", bubble->transform(), {0.0f, 12.0f}, {120.0f, 120.0f}, {});
    bubble->SetActive(false);
    return image;
}

Emoji* BuildEmoji(Transform& canvas) {
    GameObject* box = Node("Emoji", canvas, {230.0f, 180.0f}, {140.0f, 140.0f});
    auto* emoji = box->AddComponent<Emoji>();
    emoji->emojiImg = AddImage(*box, {}, kWhite);
    emoji->emojis = GuestTemplates::MakeEmojiSprites();
    box->SetActive(false);
    return emoji;
}

Doors* BuildDoors(Transform& canvas) {
    GameObject* root = Node("Doors", canvas, Vec2(0.0f), Vec2(0.0f));
    Stretch(*root);
    auto* doors = root->AddComponent<Doors>();
    // Each door covers its half of the screen when its anchored x is 0 and slides 400 outwards to open.
    auto door = [&](const std::string& name, float from, float to) {
        GameObject* go = CreateUIObject(name, &root->transform());
        RectTransform* rect = RectOf(*go);
        rect->SetAnchors({from, 0.0f}, {to, 1.0f});
        rect->SetSizeDelta(Vec2(0.0f));
        rect->SetAnchoredPosition(Vec2(0.0f));
        return AddImage(*go, {}, Color(0.95f, 0.7f, 0.72f, 1), true);
    };
    doors->leftDoor = door("leftDoor", 0.0f, 0.5f);
    doors->rightDoor = door("rightDoor", 0.5f, 1.0f);
    root->SetActive(false);
    return doors;
}

// The widgets the steps show start hidden, as the level start leaves them; a level that cannot start
// then shows no half-made rows or buttons.
void HideStepWidgets(TapPanel& p) {
    for (GameObject* go : {p.ModelButtons,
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
                           p.decorationTipBg->gameObject()})
        go->SetActive(false);
    for (Text* tips : {p.modelTips, p.tasteTips, p.glassTips, p.spoonTips})
        tips->transform().parent()->gameObject()->SetActive(false);
    for (Button* b : {p.toNextBtn, p.toAddSeasoningBtn, p.toAddCuiPiBtn, p.toShakeBtn})
        b->gameObject()->SetActive(false);
}

// The three title materials of the language pass: their textures are the title pictures.
void TitleMaterials(SetContentByLanguage& texts) {
    texts.title_vip_Material = std::make_shared<Material>("Unlit", "title_vip");
    texts.title_perfect_Material = std::make_shared<Material>("Unlit", "title_perfect");
    texts.title_good_Material = std::make_shared<Material>("Unlit", "title_good");
}

}  // namespace

void BuildLevelCanvas(LevelScene& level) {
    Transform& canvas = *level.canvas;
    GameManager* gm = level.gm;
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

    BuildTopBar(b);
    BuildGauges(b);
    BuildPrompts(b);
    BuildRows(b);
    BuildStepButtons(b);
    BuildPerfectFx(*b.root);
    BuildRewardPanel(b);
    // The dark mask lies under the panels it is shown with: the failure panel and the result.
    b.panel->mask = MakeImage("mask", *b.root, Vec2(0.0f), Vec2(0.0f), {}, kShade);
    Stretch(*b.panel->mask->gameObject());
    b.panel->mask->raycastTarget = true;
    BuildFailPanel(b);
    b.panel->results = BuildResultPanel(b);
    b.panel->unlockPanel = BuildUnlockPanel(b);
    // The unlock panel is hidden until this button opens it, so it is reached by handle, not _instance.
    Handle<UnlockPanel> unlock(b.panel->unlockPanel->GetComponent<UnlockPanel>());
    b.panel->results->GetComponent<ResultPanelUI>()->continueBtn->onClick.AddListener([unlock] {
        if (unlock) unlock->UnlockUI();
    });
    b.panel->rateGamePanel = BuildRatePrompt(b);

    HideStepWidgets(*b.panel);

    gm->doors = BuildDoors(canvas);

    // The settings window and the toast draw over everything else.
    SettingPanelTexts settingTexts;
    SettingPanel* settings = BuildSettingPanel(canvas, &settingTexts);
    b.texts->soundText = settingTexts.soundText;
    b.texts->shakeText = settingTexts.shakeText;
    b.texts->okText = settingTexts.okText;
    if (Button* settingBtn = b.panel->SettingBtn->GetComponent<Button>())
        settingBtn->onClick.AddPersistentCall(settings, "SettingBtnOnClick");
    BuildToast(canvas);

    level.panel = b.panel;
}

void RegisterPanelTemplates() {
    PanelSprites::RegisterFixed();
    // The data's records: read here when no level has loaded it yet (a reload adds new ones later).
    if (G::dc.gd) {
        PanelSprites::RegisterForData(*G::dc.gd, false);
    } else {
        DataCenter dc;
        if (dc.Load() && dc.gd) PanelSprites::RegisterForData(*dc.gd, false);
    }
    for (const char* lang : {"en", "cn"}) {
        for (const char* title : {"vip", "perfect", "good"}) {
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
    Resources::RegisterTemplate("SpritePrefab/numberPrefab", [] {
        GameObject* digit = CreateUIObject("numberPrefab", nullptr, {44.0f, 60.0f});
        digit->AddComponent<Image>()->raycastTarget = false;
        return digit;
    });
    Resources::RegisterTemplate("SpritePrefab/CelebrationText", [] {
        GameObject* root = CreateUIObject("CelebrationText", nullptr, {360.0f, 200.0f});
        auto* celebration = root->AddComponent<CelebrationController>();
        GameObject* title = CreateUIObject("celebrateImg", &root->transform(), {360.0f, 120.0f});
        RectOf(*title)->SetAnchoredPosition({0.0f, 30.0f});
        Image* image = title->AddComponent<Image>();
        image->raycastTarget = false;
        celebration->celebrateImg = image;
        GameObject* numbers = CreateUIObject("NumberParent", &root->transform(), {300.0f, 60.0f});
        RectOf(*numbers)->SetAnchoredPosition({0.0f, -60.0f});
        auto* line = numbers->AddComponent<HorizontalLayoutGroup>();
        line->childAlignment = TextAnchor::MiddleCenter;
        celebration->NumberParent = numbers;
        // The level's perfect effect, which a perfect replays.
        if (GameObject* canvas = GameObject::Find("Canvas")) {
            if (Transform* fx = canvas->transform().Find("TapPanel/perfectFx"))
                celebration->perfectFx = fx->gameObject();
        }
        return root;
    });
    Resources::RegisterTemplate("UnlockPrefab/UnlockLevel", [] {
        GameObject* node = CreateUIObject("UnlockLevel", nullptr, {56.0f, 56.0f});
        Image* image = node->AddComponent<Image>();
        image->sprite = PanelSprites::Get(PanelSprites::kStripDone);
        image->raycastTarget = false;
        return node;
    });
    Resources::RegisterTemplate("UnlockPrefab/UnlockImage", [] {
        GameObject* marker = CreateUIObject("UnlockImage", nullptr, {44.0f, 44.0f});
        RectOf(*marker)->SetAnchoredPosition({0.0f, 50.0f});
        Image* image = marker->AddComponent<Image>();
        image->sprite = PanelSprites::Get(PanelSprites::kStar);
        image->raycastTarget = false;
        return marker;
    });
}

}  // namespace df
