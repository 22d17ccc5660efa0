#include "content/ui/SettingPanelTemplate.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/data/DropdownControl.h"
#include "game/data/L.h"
#include "game/services/SettingPanel.h"

namespace df {
namespace {

constexpr Vec2 kWindowSize{560.0f, 620.0f};
constexpr Vec2 kSwitchSize{150.0f, 72.0f};
constexpr float kRowLabelX = -110.0f;
constexpr float kRowSwitchX = 150.0f;

const Color kMask{0.0f, 0.0f, 0.0f, 0.6f};
const Color kWindow{1.0f, 0.96f, 0.9f, 1.0f};
const Color kInk{0.33f, 0.22f, 0.2f, 1.0f};
const Color kOn{0.36f, 0.78f, 0.42f, 1.0f};
const Color kOff{0.72f, 0.72f, 0.74f, 1.0f};
const Color kButton{1.0f, 0.55f, 0.45f, 1.0f};

// A switch: a rounded track in the state's colour with a white knob at its left (off) or right (on).
SpritePtr SwitchSprite(const std::string& name, bool on) {
    constexpr int w = 96, h = 48;
    auto texture = std::make_shared<Texture2D>(w, h);
    texture->name = name;
    const float r = h / 2.0f;
    const float knobX = on ? w - r : r;
    const Color track = on ? kOn : kOff;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, r, w - r);
            const float trackEdge = r - std::hypot(px - cx, py - r);
            const float knobEdge = r - 5.0f - std::hypot(px - knobX, py - r);
            Color c = track;
            c.a = std::clamp(trackEdge + 0.5f, 0.0f, 1.0f);
            if (knobEdge > -0.5f) c = Lerp(c, Color::White(), std::clamp(knobEdge + 0.5f, 0.0f, 1.0f));
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return Sprite::Create(name, texture);
}

const SpritePtr& Switch(const std::string& name, bool on) {
    static std::map<std::string, SpritePtr> made;
    SpritePtr& sprite = made[name];
    if (!sprite) sprite = SwitchSprite(name, on);
    return sprite;
}

Text* MakeText(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& key,
               int fontSize) {
    GameObject* go = CreateUIObject(name, &parent, size);
    RectOf(*go)->SetAnchoredPosition(pos);
    Text* text = go->AddComponent<Text>();
    text->text = L::_(key);
    text->fontSize = fontSize;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = kInk;
    text->raycastTarget = false;
    return text;
}

// A button named after its handler on the panel, bound to it by name.
Button* MakeButton(const std::string& handler, Transform& parent, Vec2 pos, Vec2 size, SettingPanel& panel,
                   Image** image) {
    GameObject* go = CreateUIObject(handler, &parent, size);
    RectOf(*go)->SetAnchoredPosition(pos);
    Image* img = go->AddComponent<Image>();
    Button* button = go->AddComponent<Button>();
    button->onClick.AddPersistentCall(&panel, handler);
    if (image) *image = img;
    return button;
}

void MakeLanguageChoice(Transform& parent, Vec2 pos) {
    GameObject* go = CreateUIObject("LanguageDropdown", &parent, {300.0f, 64.0f});
    RectOf(*go)->SetAnchoredPosition(pos);
    go->AddComponent<Image>()->color = Color::White();
    Dropdown* dropdown = go->AddComponent<Dropdown>();
    GameObject* caption = CreateUIObject("LanguageLabel", &go->transform(), {280.0f, 60.0f});
    Text* label = caption->AddComponent<Text>();
    label->fontSize = 30;
    label->alignment = TextAnchor::MiddleCenter;
    label->color = kInk;
    label->raycastTarget = false;
    dropdown->captionText = label;
    go->AddComponent<DropdownControl>()->dropdownItem = dropdown;
}

GameObject* MakeSettingPanel(Transform* parent, SettingPanelTexts* texts) {
    GameObject* root = CreateUIObject("SettingPanel", parent);
    RectTransform* rootRect = RectOf(*root);
    rootRect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rootRect->SetSizeDelta(Vec2(0.0f));
    SettingPanel* panel = root->AddComponent<SettingPanel>();
    panel->SoundOn = Switch("SoundOn", true);
    panel->SoundOff = Switch("SoundOff", false);
    panel->ShakeOn = Switch("ShakeOn", true);
    panel->ShakeOff = Switch("ShakeOff", false);

    GameObject* window = CreateUIObject("SettingPanelObj", &root->transform());
    RectTransform* windowRect = RectOf(*window);
    windowRect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    windowRect->SetSizeDelta(Vec2(0.0f));
    panel->SettingPanelObj = window;

    // The mask takes every touch, so nothing behind the open window can be pressed.
    GameObject* mask = CreateUIObject("SettingMask", &window->transform());
    RectOf(*mask)->SetAnchors(Vec2(0.0f), Vec2(1.0f));
    RectOf(*mask)->SetSizeDelta(Vec2(0.0f));
    mask->AddComponent<Image>()->color = kMask;

    GameObject* box = CreateUIObject("SettingBg", &window->transform(), kWindowSize);
    box->AddComponent<Image>()->color = kWindow;
    Transform& b = box->transform();

    Text* soundText = MakeText("soundText", b, {kRowLabelX, 200.0f}, {260.0f, 70.0f}, "SOUND", 40);
    Text* shakeText = MakeText("shakeText", b, {kRowLabelX, 80.0f}, {260.0f, 70.0f}, "VIBRO", 40);
    Image* soundImg = nullptr;
    Image* shakeImg = nullptr;
    MakeButton("SoundBtnOnClick", b, {kRowSwitchX, 200.0f}, kSwitchSize, *panel, &soundImg);
    MakeButton("ShakeBtnOnClick", b, {kRowSwitchX, 80.0f}, kSwitchSize, *panel, &shakeImg);
    panel->soundImg = soundImg;
    panel->shakeImg = shakeImg;
    soundImg->sprite = panel->SoundOn;
    shakeImg->sprite = panel->ShakeOn;

    MakeLanguageChoice(b, {0.0f, -60.0f});

    Image* okImage = nullptr;
    MakeButton("CloseBtnOnClick", b, {0.0f, -210.0f}, {240.0f, 90.0f}, *panel, &okImage);
    okImage->color = kButton;
    Text* okText = MakeText("okText", okImage->transform(), {0.0f, 0.0f}, {240.0f, 90.0f}, "OK", 40);
    okText->color = Color::White();

    window->SetActive(false);
    if (texts) *texts = {soundText, shakeText, okText};
    return root;
}

}  // namespace

SettingPanel* BuildSettingPanel(Transform& canvas, SettingPanelTexts* texts) {
    Engine& engine = Engine::Get();
    engine.BeginBuild();
    GameObject* root = MakeSettingPanel(&canvas, texts);
    engine.EndBuild();
    return root->GetComponent<SettingPanel>();
}

void RegisterSettingPanelTemplate() {
    Resources::RegisterTemplate(kSettingPanelTemplate, [] { return MakeSettingPanel(nullptr, nullptr); });
}

}  // namespace df
