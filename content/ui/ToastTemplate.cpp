#include "content/ui/ToastTemplate.h"

#include "content/ui/Widgets.h"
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
// The toast fades its backing in and out; it starts see-through.
constexpr Color kToastBg = ui::WithAlpha(ui::kNight, 0.0f);

// The toast's tree at the root or under parent; shown or hidden as the caller wants.
GameObject* MakeToast(Transform* parent) {
    GameObject* root = CreateUIObject("Toast", parent, kToastSize);
    RectOf(*root)->SetAnchoredPosition({0.0f, kToastY});
    Toast* toast = root->AddComponent<Toast>();
    toast->bgColor = kToastBg;

    // The toast never takes a touch meant for what lies under it.
    Image* bg = ui::MakeImage("toastBg", root->transform(), {.color = kToastBg});
    ui::Stretch(*bg->gameObject());
    Text* text = ui::MakeText("toastText", root->transform(), {.fontSize = 34, .color = ui::kWhite});
    ui::Stretch(*text->gameObject());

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
