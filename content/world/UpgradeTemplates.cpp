/*
 * Paints the upgrade button's faces, registers them as sprites and builds the button template from
 * them. Registration paints first, and the template's builder then carries the finished cash and
 * greyed faces, so every button made from it shares them. The free faces are reached by their
 * registered names instead. A new button starts greyed, with both price badges built and only the
 * grey one showing. The room's items are registered in the same call.
 */
#include "content/world/UpgradeTemplates.h"

#include <string>

#include "content/ui/PanelSprites.h"
#include "content/ui/SpritePainter.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/world/UpgradeBtnControl.h"

namespace df {

void RegisterUpgradeItems();  // UpgradeItems.cpp

namespace {

using namespace ui;
using paint::Letters;
using paint::LettersWidth;
using paint::Painter;
using paint::RegisterSprite;

constexpr Vec2 kButton{170.0f, 170.0f};

Color Rgb(float r, float g, float b, float a = 1.0f) { return Color(r, g, b, a); }

// The button's face: a round tile with a hammer over a rising arrow; the free face adds its offer.
Painter Face(const Color& fill, const Color& edge, bool free, bool english) {
    Painter p(96, 96);
    // The rim spans y 1 to 95 and the fill, set 2 higher, 8 to 92. That leaves 7 pixels of rim
    // below and 3 above, which gives the tile some thickness.
    p.RoundBox(48, 48, 47, 47, 22, edge);
    p.RoundBox(48, 50, 42, 42, 20, fill);
    const Color mark = Color::White();
    if (!free) {
        // The priced faces end here, so the language only matters for the free one.
        p.Polygon({{48, 78}, {26, 54}, {38, 54}, {38, 30}, {58, 30}, {58, 54}, {70, 54}}, mark);
        return p;
    }
    // The free offer: a play mark for the video, and the word (English) or two stars (Chinese).
    p.Circle(48, 60, 16, mark);
    // Drawn in the tile's own colour, so the play mark looks cut out of the white disc.
    p.Polygon({{43, 68}, {43, 52}, {56, 60}}, fill);
    if (english) {
        Letters(p, "FREE", 48 - LettersWidth("FREE", 2.6f) / 2, 22, 2.6f, mark);
    } else {
        p.Star(34, 30, 9, 0.45f, mark);
        p.Star(62, 30, 9, 0.45f, mark);
    }
    return p;
}

struct Faces {
    SpritePtr cash, disabled;
};

Faces RegisterFaces() {
    Faces f;
    f.cash = RegisterSprite("UISprites/btn_upgrade_cash", Face(kGold, Rgb(0.82f, 0.55f, 0.1f), false, true));
    f.disabled = RegisterSprite("UISprites/btn_upgrade_disable", Face(kGrey, Rgb(0.45f, 0.45f, 0.5f), false, true));
    for (const char* lang : {"en", "cn"})
        RegisterSprite(UpgradeBtnControl::kFreeFace + lang,
            Face(kMint, Rgb(0.25f, 0.58f, 0.44f), true, std::string(lang) == "en"));
    return f;
}

// A price badge under the face: the coin and the amount.
GameObject* Badge(const std::string& name, Transform& button, const Color& plate, Text** amount) {
    GameObject* badge =
        MakeImage(name, button, {.pos = {0.0f, -96.0f}, .size = {170.0f, 56.0f}, .sprite = PanelSprites::kPill, .color = plate})
            ->gameObject();
    MakeImage(name + "Coin", badge->transform(), {.pos = {-56.0f, 0.0f}, .size = {44.0f, 44.0f}, .sprite = PanelSprites::kCoin});
    *amount = MakeText(name + "Text", badge->transform(),
                       {.pos = {18.0f, 0.0f}, .size = {110.0f, 52.0f}, .fontSize = 34, .color = kWhite});
    return badge;
}

GameObject* BuildUpgradeButton(const Faces& faces) {
    GameObject* root = CreateUIObject("UpgradeBtn", nullptr, kButton);
    Image* face = AddImage(*root, {}, kWhite, true);
    // Matches the badges below: the greyed face goes with coinEnable switched off and coinDisable
    // left on.
    face->sprite = faces.disabled;
    root->AddComponent<Button>();
    auto* control = root->AddComponent<UpgradeBtnControl>();
    control->btnUpgradeCash = faces.cash;
    control->btnUpgradeDisable = faces.disabled;
    Text* enabled = nullptr;
    Text* greyed = nullptr;
    control->coinEnable = Badge("coinEnable", root->transform(), WithAlpha(kNight, 0.8f), &enabled);
    control->coinDisable = Badge("coinDisable", root->transform(), WithAlpha(kGrey, 0.9f), &greyed);
    control->coinEnableText = enabled;
    control->coinDisableText = greyed;
    control->coinEnable->SetActive(false);
    return root;
}

// Taking the member as a template argument turns each check into a plain function of one
// signature, which the table below can hold.
template <auto Member>
bool Has(const UpgradeBtnControl& c) {
    return Filled<UpgradeBtnControl, Member>(c);
}

const ScreenReference<UpgradeBtnControl> kUpgradeButtonReferences[] = {
    {"UpgradeBtnControl.btnUpgradeCash", Has<&UpgradeBtnControl::btnUpgradeCash>},
    {"UpgradeBtnControl.btnUpgradeDisable", Has<&UpgradeBtnControl::btnUpgradeDisable>},
    {"UpgradeBtnControl.coinEnable", Has<&UpgradeBtnControl::coinEnable>},
    {"UpgradeBtnControl.coinDisable", Has<&UpgradeBtnControl::coinDisable>},
    {"UpgradeBtnControl.coinEnableText", Has<&UpgradeBtnControl::coinEnableText>},
    {"UpgradeBtnControl.coinDisableText", Has<&UpgradeBtnControl::coinDisableText>},
    {"UpgradeBtnControl.bgImg", Has<&UpgradeBtnControl::bgImg>},
};

}  // namespace

// The span looks into a constant array that lives as long as the program, so callers may keep it.
std::span<const ScreenReference<UpgradeBtnControl>> UpgradeButtonReferences() {
    return kUpgradeButtonReferences;
}

void RegisterUpgradeTemplates() {
    const Faces faces = RegisterFaces();
    // The faces are captured by copy, because the builder runs after this function has returned.
    Resources::RegisterTemplate(UpgradeBtnControl::kTemplate, [faces] { return BuildUpgradeButton(faces); });
    RegisterUpgradeItems();
}

}  // namespace df
