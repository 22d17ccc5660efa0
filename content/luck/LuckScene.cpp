// The turntable scene: a sunburst backdrop, the title, the wheel with its six slots, pointer and
// centre, the spin and decline buttons under it, the coin counter top right, and the prize view that
// covers the wheel after a spin. Portrait 750 x 1334, positions from the centre.

#include "content/luck/LuckScene.h"

#include <cmath>
#include <string>

#include "content/ui/PanelSprites.h"
#include "content/ui/SettingPanelTemplate.h"
#include "content/ui/SpritePainter.h"
#include "content/ui/ToastTemplate.h"
#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/data/LanguageSetting.h"
#include "game/data/Scenes.h"
#include "game/services/SettingPanel.h"
#include "game/ui/LuckCoin.h"
#include "game/ui/LuckManage.h"
#include "game/ui/LuckPanel.h"
#include "game/ui/UnlockManage.h"

namespace df {

namespace {

using namespace ui;
using paint::Letters;
using paint::LettersWidth;
using paint::Painter;
using paint::RegisterSprite;

constexpr float kPi = 3.14159265f;
constexpr float kWheel = 620.0f;  // the wheel face, in reference units
// The centre of the base, face and core; the pointer is placed from it too. Sunburst puts the
// middle of its rays at the same spot, so the two have to move together.
constexpr Vec2 kWheelPos{0.0f, 40.0f};
// The 60 degrees of a wedge are written out again in Wedge and in BuildWheel's slot rotation, so
// another number of slots needs all three changed together.
constexpr int kSlots = 6;

Color Rgb(float r, float g, float b, float a = 1.0f) { return Color(r, g, b, a); }

// --- Pictures ---

// One slot of the wheel: a 60 degree wedge pointing up from the centre, with a light rim.
Painter Wedge(const Color& fill) {
    // The tip lies at the centre of the square picture, so a wedge drawn at wheel size and turned
    // about its middle lands in its slot with no offset.
    constexpr int n = 256;
    Painter p(n, n);
    const float c = n / 2.0f, r = n / 2.0f - 2.0f;
    std::vector<Vec2> outer, inner;
    for (int k = 0; k <= 16; ++k) {
        const float a = kPi / 3 + k * (kPi / 3) / 16;
        outer.push_back({c + r * std::cos(a), c + r * std::sin(a)});
    }
    std::vector<Vec2> wedge{{c, c}};
    wedge.insert(wedge.end(), outer.begin(), outer.end());
    p.Polygon(wedge, Lerp(fill, Color::White(), 0.55f));
    // The core is the same shape drawn smaller in the full colour: tip 7 pixels higher, radius 6
    // less, and x drawn in by a further 3 percent. What it leaves uncovered of the paler wedge is
    // the rim, so it has to be painted second.
    std::vector<Vec2> core{{c, c + 7}};
    for (int k = 0; k <= 16; ++k) {
        const float a = kPi / 3 + k * (kPi / 3) / 16;
        core.push_back({c + (r - 6) * std::cos(a) * 0.97f, c + (r - 6) * std::sin(a)});
    }
    p.Polygon(core, fill);
    return p;
}

// The wheel under the slots: a dark rim with lights round it.
Painter WheelBase(bool big) {
    constexpr int n = 320;
    Painter p(n, n);
    const float c = n / 2.0f;
    const Color rim = big ? Rgb(0.45f, 0.22f, 0.62f) : Rgb(0.92f, 0.62f, 0.2f);
    // The layers go from the largest to the smallest, the darkened disc of radius 159 before the
    // rim colour at 154; the other way round the larger would hide the rest.
    p.Circle(c, c, c - 1, Lerp(rim, Color(0, 0, 0, 1), 0.35f));
    p.Circle(c, c, c - 6, rim);
    for (int k = 0; k < 16; ++k) {
        const float a = k * 2 * kPi / 16;
        const float x = c + (c - 14) * std::cos(a), y = c + (c - 14) * std::sin(a);
        p.Circle(x, y, 6.5f, k % 2 ? Rgb(1, 0.95f, 0.7f) : Rgb(1, 0.85f, 0.35f));
    }
    return p;
}

Painter Pointer() {
    Painter p(80, 110);
    // y runs upwards in these pictures, so the tip is the corner at y = 6. The dark triangle goes
    // first and shows as an outline round the red one.
    p.Polygon({{8, 100}, {72, 100}, {40, 6}}, Rgb(0.6f, 0.1f, 0.15f));
    p.Polygon({{14, 96}, {66, 96}, {40, 16}}, Rgb(0.95f, 0.25f, 0.3f));
    p.Circle(40, 88, 12, Rgb(1, 0.9f, 0.6f));
    return p;
}

Painter Core() {
    Painter p(128, 128);
    p.Circle(64, 64, 62, Rgb(0.75f, 0.5f, 0.12f));
    p.Circle(64, 64, 55, kGold);
    p.Star(64, 64, 38, 0.45f, Color::White());
    return p;
}

// A stack of coins for a coin slot and the prize view.
Painter CoinStack() {
    Painter p(96, 96);
    const Color edge = Rgb(0.8f, 0.55f, 0.1f);
    // Three coins lie flat at y = 26, 38 and 50, drawn from the bottom up so that each overlaps
    // the one below. The gold face sits 3 above its edge colour, which leaves 5 pixels of edge
    // showing at the front.
    for (int k = 0; k < 3; ++k) {
        const float y = 26 + k * 12.0f;
        p.Ellipse(48, y, 34, 14, edge);
        p.Ellipse(48, y + 3, 32, 12, kGold);
    }
    p.Ellipse(48, 64, 34, 30, edge);
    p.Ellipse(48, 64, 29, 25, kGold);
    p.RoundBox(48, 64, 5, 14, 3, edge);
    return p;
}

// The mark of a spin paid by a video: a play triangle in a round badge.
Painter VideoIcon() {
    Painter p(64, 64);
    p.Circle(32, 32, 31, Rgb(0.75f, 0.45f, 0.1f));
    p.Circle(32, 32, 27, Color::White());
    p.Polygon({{24, 18}, {24, 46}, {47, 32}}, Rgb(0.95f, 0.5f, 0.2f));
    return p;
}

// Rays from the middle, for the backdrops.
Painter Sunburst(const Color& a, const Color& b) {
    constexpr int w = 150, h = 267;
    Painter p(w, h);
    p.RoundBox(w / 2.0f, h / 2.0f, w / 2.0f, h / 2.0f, 0, a);
    // 0.53 of 267 is 141.5, 8 pixels above the middle, or 40 units once stretched to 1334: the
    // height of kWheelPos. The radius of 400 reaches well past the farthest corner, about 160
    // away, so no ray ends inside the picture.
    const float cx = w / 2.0f, cy = h * 0.53f, r = 400.0f;
    // Each step of k is 20 degrees and only even ones are painted, giving nine rays of colour b
    // with gaps of a between them.
    for (int k = 0; k < 18; k += 2) {
        const float a0 = k * kPi / 9, a1 = (k + 1) * kPi / 9;
        p.Polygon({{cx, cy}, {cx + r * std::cos(a0), cy + r * std::sin(a0)}, {cx + r * std::cos(a1), cy + r * std::sin(a1)}},
                  b);
    }
    return p;
}

// The big wheel's title: a ribbon; English writes it, Chinese shows the wheel between two stars.
Painter BigTitle(bool english) {
    Painter p(360, 120);
    const Color c = Rgb(0.62f, 0.3f, 0.85f);
    const Color dark = Rgb(0.4f, 0.16f, 0.58f);
    p.Polygon({{0, 30}, {40, 30}, {40, 90}, {0, 90}, {16, 60}}, dark);
    p.Polygon({{360, 30}, {320, 30}, {320, 90}, {360, 90}, {344, 60}}, dark);
    p.RoundBox(180, 60, 150, 44, 18, dark);
    p.RoundBox(180, 62, 144, 38, 16, c);
    if (english) {
        const std::string word = "SUPER SPIN";
        const float cell = 4.2f;
        // Taking off half the width centres the word on x = 180. Going down 3.5 cells, 14.7
        // pixels, centres letters seven cells tall on the ribbon's middle at y = 62.
        const float x = 180 - LettersWidth(word, cell) / 2, y = 62 - 3.5f * cell;
        Letters(p, word, x + 2, y - 2, cell, dark);
        Letters(p, word, x, y, cell, kGold);
    } else {
        p.Star(110, 62, 24, 0.45f, kGold);
        p.Star(250, 62, 24, 0.45f, kGold);
        p.Circle(180, 62, 28, kGold);
        // Six slices start 60 degrees apart and each spans 0.5 radian, about 29 degrees, so slices
        // and gaps are nearly equal.
        for (int k = 0; k < 6; ++k) {
            const float a = k * kPi / 3;
            p.Polygon({{180, 62}, {180 + 26 * std::cos(a), 62 + 26 * std::sin(a)},
                       {180 + 26 * std::cos(a + 0.5f), 62 + 26 * std::sin(a + 0.5f)}},
                      Rgb(1, 0.95f, 0.75f));
        }
    }
    return p;
}

// Painted when first shown: a run that never visits the turntables never paints them.
template <class Paint>
void Defer(const std::string& path, Paint paint) {
    Resources::AddDeferred<Sprite>(path, [path, paint] {
        // The sprite is named by the last part of its path: LuckPrefab/bg_small becomes bg_small.
        // Without a slash rfind returns npos, adding 1 wraps to 0, and the whole path is the name.
        const std::string name = path.substr(path.rfind('/') + 1);
        return Sprite::Create(name, paint().Texture(name));
    });
}

// The builders below ask for pictures by these same paths, so a path changed here has to change
// there too.
void RegisterLuckPictures() {
    Defer(LuckPanel::kItemSlot, [=] { return Wedge(Rgb(1.0f, 0.95f, 0.8f)); });
    Defer(LuckPanel::kCoinForItemSlot, [=] { return Wedge(Rgb(0.45f, 0.8f, 0.62f)); });
    Defer(LuckPanel::kRichSlot, [=] { return Wedge(Rgb(1.0f, 0.74f, 0.22f)); });
    Defer(LuckPanel::kRicherSlot, [=] { return Wedge(Rgb(1.0f, 0.5f, 0.4f)); });
    Defer("LuckPrefab/superturntable_prize_a", [=] { return Wedge(Rgb(1.0f, 0.62f, 0.66f)); });
    Defer("LuckPrefab/superturntable_prize_b", [=] { return Wedge(Rgb(0.5f, 0.72f, 0.98f)); });
    Defer(LuckPanel::kCoinPicture, [=] { return CoinStack(); });
    Defer("LuckPrefab/video_icon", [=] { return VideoIcon(); });
    Defer("LuckPrefab/turntable", [=] { return WheelBase(false); });
    Defer("LuckPrefab/superturntable", [=] { return WheelBase(true); });
    Defer("LuckPrefab/turntable_pointer", [=] { return Pointer(); });
    Defer("LuckPrefab/turntable_core", [=] { return Core(); });
    Defer("LuckPrefab/bg_small", [=] { return Sunburst(Rgb(1.0f, 0.8f, 0.72f), Rgb(1.0f, 0.86f, 0.78f)); });
    Defer("LuckPrefab/bg_big", [=] { return Sunburst(Rgb(0.36f, 0.2f, 0.5f), Rgb(0.44f, 0.26f, 0.6f)); });
    // One title per language, under kBigTitle plus en or cn. The closure keeps the pointer to the
    // literal, which lives for the whole run, and makes a string of it so that == compares text
    // and not addresses.
    for (const char* lang : {"en", "cn"})
        Defer(LuckPanel::kBigTitle + lang, [=] { return BigTitle(std::string(lang) == "en"); });
}

// --- The scene ---

struct Built {
    // The build steps hang objects under root and store what the panel needs in its fields.
    // Neither pointer owns anything.
    LuckPanel* panel = nullptr;
    Transform* root = nullptr;
};

// The scene starts dressed for the small wheel. The big wheel's backdrop and title are built as
// well but switched off, and the panel holds references to both sets.
void BuildBackdrop(Built& b) {
    LuckPanel& p = *b.panel;
    Image* small = MakeImage("smallBg", *b.root, {.sprite = "LuckPrefab/bg_small"});
    Stretch(*small->gameObject());
    Image* big = MakeImage("bigBg", *b.root, {.sprite = "LuckPrefab/bg_big"});
    Stretch(*big->gameObject());
    big->gameObject()->SetActive(false);
    p.smallBg = small->gameObject();
    p.bigBg = big->gameObject();

    GameObject* ribbon = MakeImage("turntableText", *b.root,
                                   {.pos = {0.0f, 480.0f},
                                    .size = {520.0f, 110.0f},
                                    .sprite = PanelSprites::kPill,
                                    .color = kCoral})
                             ->gameObject();
    // The ribbon keeps its picture; the title's text is its child.
    MakeText("turntableTitle", ribbon->transform(), {.size = {500.0f, 100.0f}, .fontSize = 60, .color = kWhite});
    p.turntableText = ribbon;
    Image* super = MakeImage("superturntable_title", *b.root,
                             {.pos = {0.0f, 480.0f}, .size = {540.0f, 180.0f}, .sprite = LuckPanel::kBigTitle + "en"});
    super->gameObject()->SetActive(false);
    p.superturntable_title = super->gameObject();
}

// Children are created from back to front: base, turning face, pointer, core, then the buttons.
// The pointer and core are siblings of the face, so turning the face leaves them still.
void BuildWheel(Built& b) {
    LuckPanel& p = *b.panel;
    GameObject* view = MakeNode("turntablePanel", *b.root, Vec2(0.0f), Vec2(0.0f));
    Stretch(*view);
    p.turntablePanel = view;
    Transform& v = view->transform();

    GameObject* base =
        MakeImage("turntable", v, {.pos = kWheelPos, .size = Vec2(kWheel + 60.0f), .sprite = "LuckPrefab/turntable"})
            ->gameObject();
    p.turntable = base;

    // The face turns; its first child holds the slots, each a wedge turned to its place, clockwise
    // from the top, with the prize picture and its amount in the wedge's wide end.
    GameObject* face = MakeNode("prizes", v, kWheelPos, Vec2(kWheel));
    GameObject* slots = MakeNode("slots", face->transform(), Vec2(0.0f), Vec2(kWheel));
    // Names count from 1, so i = 0 makes slot1, slot1_prize and slot1_amount. The two colours
    // alternate, and with six slots the last also differs from the first where the ring closes.
    for (int i = 0; i < kSlots; ++i) {
        const std::string id = "slot" + std::to_string(i + 1);
        Image* wedge = MakeImage(id, slots->transform(),
                                 {.size = Vec2(kWheel),
                                  .sprite = i % 2 == 0 ? "LuckPrefab/superturntable_prize_a"
                                                       : "LuckPrefab/superturntable_prize_b"});
        // A negative angle turns clockwise: i = 1 gives -60, at the upper right, and i = 3 gives
        // -180, at the bottom. The prize and its amount are children of the wedge and turn with
        // it.
        wedge->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -60.0f * static_cast<float>(i)));
        // Sprite and amount are left unset here; this only fixes their places. 0.33 of 620 is
        // about 205 from the centre, and the amount lies 84 further in, at about 121.
        Image* picture = MakeImage(id + "_prize", wedge->transform(),
                                   {.pos = {0.0f, kWheel * 0.33f}, .size = {112.0f, 112.0f}});
        MakeText(id + "_amount", picture->transform(),
                 {.pos = {0.0f, -84.0f}, .size = {190.0f, 56.0f}, .fontSize = 42, .color = kInk});
    }
    p.prizes = face;

    // The picture's middle is at y = 360 and its lower edge at 305. The painted tip is 6 pixels
    // up, at 311, so it reaches 39 units inside the face, whose top is at 350.
    p.turntablePointer = MakeImage("turntablePointer", v,
                                   {.pos = {kWheelPos.x, kWheelPos.y + kWheel / 2.0f + 10.0f},
                                    .size = {80.0f, 110.0f},
                                    .sprite = "LuckPrefab/turntable_pointer"})
                             ->gameObject();
    p.turntable_core =
        MakeImage("turntable_core", v, {.pos = kWheelPos, .size = {130.0f, 130.0f}, .sprite = "LuckPrefab/turntable_core"})
            ->gameObject();

    Handle<LuckPanel> h(b.panel);
    LabelButton spin = MakeLabelButton("go", v, {.pos = {0.0f, -420.0f}, .size = {360.0f, 120.0f}, .fontSize = 54});
    // The handler is given as text, so renaming LuckDraw in the panel means changing this string
    // too. The same goes for the other persistent calls in the scene.
    spin.button->onClick.AddPersistentCall(b.panel, "LuckDraw");
    p.go = spin.button;
    p.goBtnSpinText = spin.label;
    // Takes the same place and size as go, and starts inactive. Whatever shows it has to hide go,
    // or the two overlap.
    LabelButton video = MakeLabelButton("lookAdButton", v,
                                        {.pos = {0.0f, -420.0f}, .size = {360.0f, 120.0f}, .color = kGold, .fontSize = 54});
    // Moves the caption right to clear the icon, which covers x = -155 to -85 of a button reaching
    // from -180 to 180.
    video.label->transform().SetLocalPosition(Vec3(30.0f, 0.0f, 0.0f));
    // The video mark: a play triangle in a round badge left of the caption.
    MakeImage("lookAdIcon", video.button->transform(),
              {.pos = {-120.0f, 0.0f}, .size = {70.0f, 70.0f}, .sprite = "LuckPrefab/video_icon"});
    video.button->onClick.AddPersistentCall(b.panel, "LookAd");
    p.lookAdButton = video.button;
    p.lookAdSpinText = video.label;
    video.button->gameObject()->SetActive(false);
    // The small wheel's decline leads back to the level as the big wheel's does.
    LabelButton decline = MakeLabelButton("noThanks", v,
                                          {.pos = {0.0f, -545.0f}, .size = {300.0f, 84.0f}, .color = kGrey, .fontSize = 38});
    decline.button->onClick.AddPersistentCall(b.panel, "ChangeIndexScene");
    p.noThanks = decline.button;
    p.noThankText = decline.label;
    decline.button->gameObject()->SetActive(false);
}

void BuildCounter(Built& b) {
    GameObject* coin = MakeImage("Coin", *b.root,
                                 {.pos = {250.0f, LuckCoin::kCounterPos.y},
                                  .size = {210.0f, 76.0f},
                                  .sprite = PanelSprites::kPill,
                                  .color = kSmoke})
                           ->gameObject();
    // Subtracting the pill's x of 250 cancels its parent's offset, and y is 0 because the pill
    // already stands at the right height, so the icon is centred on LuckCoin::kCounterPos. If the
    // pill moves sideways, both 250s have to change.
    MakeImage("coinIcon", coin->transform(),
              {.pos = {LuckCoin::kCounterPos.x - 250.0f, 0.0f}, .size = {66.0f, 66.0f}, .sprite = PanelSprites::kCoin});
    b.panel->coinsText = MakeText("coinsText", coin->transform(),
                                  {.pos = {-22.0f, 0.0f}, .size = {140.0f, 70.0f}, .fontSize = 38, .color = kWhite});
}

// Created after the wheel and filling the screen, the view covers the wheel and its buttons once
// it is active. It is switched off at the end of the build, so the scene opens on the wheel.
void BuildPrizeView(Built& b) {
    LuckPanel& p = *b.panel;
    GameObject* view = MakePanel("prizePanel", *b.root, {.fill = true, .sprite = {}, .color = kShade});
    p.prizePanel = view;
    Transform& v = view->transform();
    MakeImage("prizeLight", v,
              {.pos = {0.0f, 80.0f}, .size = {560.0f, 560.0f}, .sprite = PanelSprites::kStarFlash,
               .color = WithAlpha(kWhite, 0.7f)});
    p.prizeShowImage = MakeImage("prizeShowImage", v, {.pos = {0.0f, 80.0f}, .size = {260.0f, 260.0f}});
    GameObject* plate = MakeImage("PrizeTextPlate", v,
                                  {.pos = {0.0f, -150.0f}, .size = {520.0f, 96.0f}, .sprite = PanelSprites::kPill,
                                   .color = kFrost})
                            ->gameObject();
    p.PrizeText = MakeText("PrizeText", plate->transform(), {.size = {500.0f, 90.0f}, .fontSize = 52});
    LabelButton claim = MakeLabelButton("resetButton", v,
                                        {.pos = {0.0f, -330.0f}, .size = {340.0f, 116.0f}, .color = kMint, .fontSize = 52});
    claim.button->onClick.AddPersistentCall(b.panel, "ResetTurntable");
    p.resetButton = claim.button;
    p.gainBtnText = claim.label;
    view->SetActive(false);
}

// The window hangs on the canvas and not on the LuckPanel root. Being created after that root, it
// lies over the whole wheel screen, while the gear button belongs to the root.
void BuildSettings(Built& b, Transform& canvas) {
    LuckPanel& p = *b.panel;
    SettingPanelTexts texts;
    SettingPanel* settings = BuildSettingPanel(canvas, &texts);
    p.setSoundText = texts.soundText;
    p.SetShakeText = texts.shakeText;
    // The title is made only if this path exists in the built window, so the node names here have
    // to follow those of BuildSettingPanel.
    if (Transform* window = settings->transform().Find("SettingPanelObj/SettingBg"))
        p.setTitleText = MakeText("setTitleText", *window,
                                  {.pos = {0.0f, 250.0f}, .size = {460.0f, 70.0f}, .fontSize = 46, .color = kCoral});
    // A language change writes this scene's texts again: the spins left are kept.
    Handle<LuckPanel> h(b.panel);
    // Handles and not raw pointers, because the callback outlives this function and may run when
    // either object is gone; each is checked before use.
    Handle<SettingPanel> s(settings);
    for (LanguageSetting* language : settings->gameObject()->GetComponentsInChildren<LanguageSetting>(true)) {
        language->reapply = [h, s] {
            if (LuckPanel* panel = h.get()) panel->SetTextLanguage();
            if (SettingPanel* window = s.get()) RelabelSettingPanel(*window);
        };
    }
    Button* gear = MakeIconButton("SettingBtn", *b.root, {.pos = {-310.0f, 575.0f}, .icon = PanelSprites::kGear});
    gear->onClick.AddPersistentCall(settings, "SettingBtnOnClick");
}

// The member is a template argument, so each instance is a plain function that needs no captured
// state and fits the table below.
template <auto Member>
bool Has(const LuckPanel& p) {
    return Filled<LuckPanel, Member>(p);
}

// Pairs a readable name with a test for each reference. The names are typed by hand, and a field
// added to LuckPanel needs its own line here to be covered.
const ScreenReference<LuckPanel> kLuckSceneReferences[] = {
    {"LuckPanel.prizes", Has<&LuckPanel::prizes>},
    {"LuckPanel.turntable", Has<&LuckPanel::turntable>},
    {"LuckPanel.turntablePointer", Has<&LuckPanel::turntablePointer>},
    {"LuckPanel.turntable_core", Has<&LuckPanel::turntable_core>},
    {"LuckPanel.go", Has<&LuckPanel::go>},
    {"LuckPanel.lookAdButton", Has<&LuckPanel::lookAdButton>},
    {"LuckPanel.noThanks", Has<&LuckPanel::noThanks>},
    {"LuckPanel.resetButton", Has<&LuckPanel::resetButton>},
    {"LuckPanel.turntablePanel", Has<&LuckPanel::turntablePanel>},
    {"LuckPanel.prizePanel", Has<&LuckPanel::prizePanel>},
    {"LuckPanel.smallBg", Has<&LuckPanel::smallBg>},
    {"LuckPanel.bigBg", Has<&LuckPanel::bigBg>},
    {"LuckPanel.superturntable_title", Has<&LuckPanel::superturntable_title>},
    {"LuckPanel.turntableText", Has<&LuckPanel::turntableText>},
    {"LuckPanel.prizeShowImage", Has<&LuckPanel::prizeShowImage>},
    {"LuckPanel.PrizeText", Has<&LuckPanel::PrizeText>},
    {"LuckPanel.coinsText", Has<&LuckPanel::coinsText>},
    {"LuckPanel.goBtnSpinText", Has<&LuckPanel::goBtnSpinText>},
    {"LuckPanel.lookAdSpinText", Has<&LuckPanel::lookAdSpinText>},
    {"LuckPanel.noThankText", Has<&LuckPanel::noThankText>},
    {"LuckPanel.gainBtnText", Has<&LuckPanel::gainBtnText>},
    {"LuckPanel.setTitleText", Has<&LuckPanel::setTitleText>},
    {"LuckPanel.setSoundText", Has<&LuckPanel::setSoundText>},
    {"LuckPanel.SetShakeText", Has<&LuckPanel::SetShakeText>},
};

}  // namespace

// The span views a constant array at namespace level, so it stays valid for the whole run.
std::span<const ScreenReference<LuckPanel>> LuckSceneReferences() {
    return kLuckSceneReferences;
}

// Build order is drawing order: the prize view goes over the wheel, the coin counter over the
// prize view, then the settings window, and the toast last.
void BuildLuckScene() {
    GameObject::Create("UnlockManage")->AddComponent<UnlockManage>();
    GameObject::Create("LuckManage")->AddComponent<LuckManage>();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    EventSystem::Ensure();

    GameObject* root = CreateUIObject("LuckPanel", &canvas->transform());
    Stretch(*root);
    Built b;
    b.root = &root->transform();
    // Its fields are set below, before its creation hook runs at the end of the scene's build.
    b.panel = root->AddComponent<LuckPanel>();
    BuildBackdrop(b);
    BuildWheel(b);
    BuildPrizeView(b);
    // Over the prize view's shade, so the coins are seen arriving.
    BuildCounter(b);
    BuildSettings(b, canvas->transform());
    BuildToast(canvas->transform());
}

// Hands over the function itself and not a built scene, so nothing is created at registration.
void RegisterLuckScene(Engine& engine) {
    engine.RegisterScene(Scenes::LUCK_SCENE, BuildLuckScene);
}

void RegisterLuckTemplates() {
    RegisterLuckPictures();
    // The template is a function: each call makes a fresh coin without a parent, so the caller has
    // to place it in the scene.
    Resources::RegisterTemplate(LuckPanel::kCoinTemplate, [] {
        GameObject* coin = CreateUIObject("CoinRaw", nullptr, {56.0f, 56.0f});
        RawImage* raw = coin->AddComponent<RawImage>();
        raw->texture = PanelSprites::kCoinQuarters;
        // A coin passing over a button must not catch the click meant for it.
        raw->raycastTarget = false;
        coin->AddComponent<LuckCoin>();
        return coin;
    });
}

}  // namespace df
