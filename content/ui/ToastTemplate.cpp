#include "content/ui/ToastTemplate.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastManager.h"

namespace df {
namespace {

constexpr Vec2 kToastSize{620.0f, 96.0f};
constexpr float kToastY = -430.0f;  // low on the screen, under the settings window and the choice rows
const Color kToastBg{0.13f, 0.11f, 0.16f, 0.0f};

void Stretch(RectTransform& rect) {
    rect.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    rect.SetSizeDelta(Vec2(0.0f));
    rect.SetAnchoredPosition(Vec2(0.0f));
}

// The toast's tree at the root or under parent; shown or hidden as the caller wants.
GameObject* MakeToast(Transform* parent) {
    GameObject* root = CreateUIObject("Toast", parent, kToastSize);
    RectOf(*root)->SetAnchoredPosition({0.0f, kToastY});
    Toast* toast = root->AddComponent<Toast>();
    toast->bgColor = kToastBg;

    GameObject* bgObject = CreateUIObject("toastBg", &root->transform());
    Stretch(*RectOf(*bgObject));
    Image* bg = bgObject->AddComponent<Image>();
    bg->color = kToastBg;
    // The toast never takes a touch meant for what lies under it.
    bg->raycastTarget = false;

    GameObject* textObject = CreateUIObject("toastText", &root->transform());
    Stretch(*RectOf(*textObject));
    Text* text = textObject->AddComponent<Text>();
    text->fontSize = 34;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color::White();
    text->raycastTarget = false;

    toast->toastBg = bg;
    toast->toastText = text;
    return root;
}

}  // namespace

GameObject* BuildToast(Transform& canvas) {
    Engine& engine = Engine::Get();
    engine.BeginBuild();
    GameObject* toast = MakeToast(&canvas);
    toast->SetActive(false);
    engine.EndBuild();
    return toast;
}

void RegisterToastTemplate() {
    Resources::RegisterTemplate(ToastManager::kToastTemplate, [] { return MakeToast(nullptr); });
}

}  // namespace df
