/*
 * Builds the settings window as a tree of UI objects, either under a canvas or as a template, and
 * rewrites its captions after a language change. MakeSettingPanel does the work for both entry
 * points: it puts a SettingPanel on the root, hands it the switch pictures and images, and binds
 * buttons to handlers by name. Those names are also the paths by which RelabelSettingPanel finds
 * the objects later, so the two must agree. The switch pictures are drawn once and shared between
 * panels.
 */
#include "content/ui/SettingPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "content/ui/Widgets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/LanguageSetting.h"
#include "game/data/L.h"
#include "game/services/SettingPanel.h"

namespace df {
namespace {

constexpr Vec2 kWindowSize{560.0f, 620.0f};
constexpr Vec2 kSwitchSize{150.0f, 72.0f};
// Both x values are centres measured from the middle of the window: a 260 wide caption spans -240
// to 20 and a 150 wide switch 75 to 225, inside the half width of 280.
constexpr float kRowLabelX = -110.0f;
constexpr float kRowSwitchX = 150.0f;

using namespace ui;

// A switch: a rounded track in the state's colour with a white knob at its left (off) or right (on).
SpritePtr SwitchSprite(const std::string& name, bool on) {
    constexpr int w = 96, h = 48;
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = name;
    const float r = h / 2.0f;
    // The knob's centre sits on the centre of a rounded end: x = 72 for on, 24 for off.
    const float knobX = on ? w - r : r;
    const Color track = on ? kSwitchOn : kSwitchOff;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Clamping x to 24..72 gives the nearest point of the track's middle line, so one
            // distance formula covers the straight part and both round ends.
            const float cx = std::clamp(px, r, w - r);
            // Edge distances here are positive inside the shape. The half pixel added below turns
            // them into coverage: the corner pixel (0, 0) is about 33.2 from the middle line, so
            // its edge is -9.2 and its alpha 0.
            const float trackEdge = r - std::sqrt((px - cx) * (px - cx) + (py - r) * (py - r));
            const float knobEdge = r - 5.0f - std::sqrt((px - knobX) * (px - knobX) + (py - r) * (py - r));
            Color c = track;
            c.a = std::clamp(trackEdge + 0.5f, 0.0f, 1.0f);
            if (knobEdge > -0.5f) c = Lerp(c, Color::White(), std::clamp(knobEdge + 0.5f, 0.0f, 1.0f));
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return Sprite::Create(name, texture);
}

// The map is keyed by name alone, so a name must always come with the same state; a later call
// with the other one would get the first picture back. The returned reference stays valid as the
// map grows, since std::map does not move its entries.
const SpritePtr& Switch(const std::string& name, bool on) {
    static std::map<std::string, SpritePtr> made;
    SpritePtr& sprite = made[name];
    if (!sprite) sprite = SwitchSprite(name, on);
    return sprite;
}

// A caption in the language of the moment; the language pass rewrites it when the language changes.
Text* MakeCaption(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& key) {
    return MakeText(name, parent, {.pos = pos, .size = size, .text = L::_(key)});
}

// A plain button named after its handler on the panel, bound to it by name.
Button* MakeHandlerButton(const std::string& handler, Transform& parent, Vec2 pos, Vec2 size,
                          SettingPanel& panel, const Color& color = kWhite) {
    // The handler string serves as object name and as the method to call, so renaming a handler
    // also changes the path used to find its button.
    Button* button = MakeButton(handler, parent, {.pos = pos, .size = size, .sprite = {}, .color = color});
    button->onClick.AddPersistentCall(&panel, handler);
    return button;
}

// Language code and caption key. The code becomes part of the button's name and is what the stored
// language is compared with.
const std::pair<const char*, const char*> kLanguages[] = {{"en", "LANGUAGE1"}, {"cn", "LANGUAGE2"}};

// The two languages side by side, each button named after its handler and its language; the one shown
// now is marked.
void MakeLanguageChoice(Transform& parent, Vec2 pos) {
    GameObject* row = MakeNode("LanguageChoice", parent, pos, {400.0f, 76.0f});
    const std::string shown = L::LanguageCode();
    // The count and the centres (-100 and 100) are written for two languages. The 190 wide buttons
    // leave a gap of 10, and a third entry in kLanguages would need both changed, while
    // RelabelSettingPanel loops over the whole table.
    for (int i = 0; i < 2; ++i) {
        const auto& [code, key] = kLanguages[i];
        const bool current = shown == code;
        LabelButton b = MakeLabelButton(std::string("SetLanguage_") + code, row->transform(),
                                        {.pos = {(i - 0.5f) * 200.0f, 0.0f},
                                         .size = {190.0f, 72.0f},
                                         .color = current ? kSky : kGrey,
                                         .text = L::_(key),
                                         .fontSize = 32});
        auto* setting = b.button->gameObject()->AddComponent<LanguageSetting>();
        setting->languageCode = code;
        b.button->onClick.AddPersistentCall(setting, "SetLanguage");
    }
}

// Both pointers may be null: without a parent the tree stands alone, and without texts the
// captions can still be reached by path.
GameObject* MakeSettingPanel(Transform* parent, SettingPanelTexts* texts) {
    GameObject* root = CreateUIObject("SettingPanel", parent);
    Stretch(*root);
    SettingPanel* panel = root->AddComponent<SettingPanel>();
    panel->SoundOn = Switch("SoundOn", true);
    panel->SoundOff = Switch("SoundOff", false);
    panel->ShakeOn = Switch("ShakeOn", true);
    panel->ShakeOff = Switch("ShakeOff", false);

    GameObject* window = CreateUIObject("SettingPanelObj", &root->transform());
    Stretch(*window);
    panel->SettingPanelObj = window;

    // The mask takes every touch, so nothing behind the open window can be pressed.
    MakePanel("SettingMask", window->transform(), {.fill = true, .sprite = {}, .color = kShade});
    GameObject* box = MakePanel("SettingBg", window->transform(), {.size = kWindowSize, .sprite = {}});
    Transform& b = box->transform();

    Text* soundText = MakeCaption("soundText", b, {kRowLabelX, 200.0f}, {260.0f, 70.0f}, "SOUND");
    Text* shakeText = MakeCaption("shakeText", b, {kRowLabelX, 80.0f}, {260.0f, 70.0f}, "VIBRO");
    // The button's own Image is what shows the switch, so the panel keeps that image and not the
    // button.
    Image* soundImg = MakeHandlerButton("SoundBtnOnClick", b, {kRowSwitchX, 200.0f}, kSwitchSize, *panel)
                          ->gameObject()
                          ->GetComponent<Image>();
    Image* shakeImg = MakeHandlerButton("ShakeBtnOnClick", b, {kRowSwitchX, 80.0f}, kSwitchSize, *panel)
                          ->gameObject()
                          ->GetComponent<Image>();
    panel->soundImg = soundImg;
    panel->shakeImg = shakeImg;
    // Both switches start on the on picture; no stored setting is read here.
    soundImg->sprite = panel->SoundOn;
    shakeImg->sprite = panel->ShakeOn;

    MakeLanguageChoice(b, {0.0f, -60.0f});

    Button* ok = MakeHandlerButton("CloseBtnOnClick", b, {0.0f, -210.0f}, {240.0f, 90.0f}, *panel, kCoral);
    Text* okText = MakeCaption("okText", ok->transform(), Vec2(0.0f), {240.0f, 90.0f}, "OK");
    okText->color = kWhite;

    // Only the window is hidden. The root that carries the component stays active.
    window->SetActive(false);
    if (texts) *texts = {soundText, shakeText, okText};
    return root;
}

}  // namespace

// The whole tree is made between BeginBuild and EndBuild, and the component is fetched from the
// root afterwards.
SettingPanel* BuildSettingPanel(Transform& canvas, SettingPanelTexts* texts) {
    Engine& engine = Engine::Get();
    engine.BeginBuild();
    GameObject* root = MakeSettingPanel(&canvas, texts);
    engine.EndBuild();
    return root->GetComponent<SettingPanel>();
}

// Changes text and the language buttons' colours only, leaving handlers and switches alone. A part
// that cannot be found is skipped, so a partly different tree is still relabelled where it
// matches.
void RelabelSettingPanel(SettingPanel& panel) {
    Transform* box = panel.transform().Find("SettingPanelObj/SettingBg");
    if (!box) return;
    auto caption = [&](const char* path, const std::string& key) {
        if (Transform* t = box->Find(path))
            if (auto* text = t->gameObject()->GetComponent<Text>()) text->text = L::_(key);
    };
    caption("soundText", "SOUND");
    caption("shakeText", "VIBRO");
    caption("CloseBtnOnClick/okText", "OK");
    const std::string shown = L::LanguageCode();
    for (const auto& [code, key] : kLanguages) {
        const std::string name = std::string("SetLanguage_") + code;
        Transform* button = box->Find("LanguageChoice/" + name);
        if (!button) continue;
        if (auto* image = button->gameObject()->GetComponent<Image>()) image->color = shown == code ? kSky : kGrey;
        // The label is a child named after its button plus "Text", as in
        // "LanguageChoice/SetLanguage_en/SetLanguage_enText".
        caption(("LanguageChoice/" + name + "/" + name + "Text").c_str(), key);
    }
}

void RegisterSettingPanelTemplate() {
    Resources::RegisterTemplate(kSettingPanelTemplate, [] { return MakeSettingPanel(nullptr, nullptr); });
}

}  // namespace df
