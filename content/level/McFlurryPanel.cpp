// The cup lines' widgets of the in-level panel: the stirring bar with its three cups that turn into
// McFlurries, and the spoon's arrow slider with its four stacked zones. Both lie under the result panel
// and the mask, among the step widgets.

#include <string>

#include "content/level/LevelScene.h"
#include "content/ui/PanelSprites.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ChurnSliderController.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/TapPanel.h"

namespace df {

namespace {

const Color kTrack{0.25f, 0.3f, 0.4f, 0.85f};
const Color kBad{0.95f, 0.45f, 0.4f, 1.0f};
const Color kGood{0.55f, 0.85f, 0.45f, 1.0f};
const Color kPerfect{1.0f, 0.78f, 0.25f, 1.0f};
const Color kWhiteZone{0.96f, 0.96f, 0.98f, 1.0f};
const Color kFill{0.45f, 0.68f, 0.95f, 1.0f};
constexpr float kBarWidth = 324.0f;  // the arrow's travel

GameObject* Node(const std::string& name, Transform& parent, Vec2 pos, Vec2 size) {
    GameObject* go = CreateUIObject(name, &parent, size);
    RectOf(*go)->SetAnchoredPosition(pos);
    return go;
}

Image* MakeImage(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const std::string& sprite,
                 const Color& color) {
    GameObject* go = Node(name, parent, pos, size);
    Image* image = go->AddComponent<Image>();
    image->sprite = sprite.empty() ? nullptr : PanelSprites::Get(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

Image* FilledBar(const std::string& name, Transform& parent, Vec2 pos, Vec2 size, const Color& color,
                 OriginHorizontal origin) {
    Image* bar = MakeImage(name, parent, pos, size, {}, color);
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = static_cast<int>(origin);
    bar->SetFillAmount(0);
    return bar;
}

ChurnSliderController* BuildChurnSlider(Transform& root) {
    GameObject* slider = Node("churnSlider", root, {0.0f, -540.0f}, {500.0f, 220.0f});
    auto* churn = slider->AddComponent<ChurnSliderController>();
    MakeImage("churnTrack", slider->transform(), {0.0f, -60.0f}, {470.0f, 40.0f}, PanelSprites::kPill, kTrack);
    churn->timeTiao = FilledBar("timeTiao", slider->transform(), {0.0f, -60.0f}, {454.0f, 26.0f}, kFill,
                                OriginHorizontal::Left);
    churn->drinkIcons = {PanelSprites::Get(PanelSprites::kChurnCup), PanelSprites::Get(PanelSprites::kChurnMcFlurry),
                         PanelSprites::Get(PanelSprites::kChurnMcFlurry),
                         PanelSprites::Get(PanelSprites::kChurnMcFlurry)};
    // The cups stand over the thirds of the bar they wait for.
    for (int i = 0; i < 3; ++i) {
        const float x = -227.0f + 454.0f * static_cast<float>(i + 1) / 3.0f - 40.0f;
        churn->drinkImages.emplace_back(MakeImage("drinkImage" + std::to_string(i), slider->transform(),
                                                  {x, 30.0f}, {96.0f, 96.0f}, PanelSprites::kChurnCup,
                                                  Color::White()));
    }
    // Left shown: its start hides it, as the level start leaves every step widget.
    return churn;
}

DecorateSliderController* BuildArrowSlider(Transform& root) {
    // High on the screen: the close camera of the spoon step shows the cup's rim in the lower half.
    GameObject* slider = Node("decorateSlider", root, {0.0f, 540.0f}, {kBarWidth + 40.0f, 10.0f});
    auto* arrow = slider->AddComponent<DecorateSliderController>();
    const Vec2 bar(0.0f, -414.0f), size(kBarWidth, 48.0f);
    MakeImage("decorateTrack", slider->transform(), bar, size + Vec2(16.0f), PanelSprites::kRoundRect, kTrack);
    MakeImage("badZone", slider->transform(), bar, size, {}, kBad);
    // Each zone fills from the right end to its mark; stacked, they leave good, perfect, good and white.
    arrow->frontGoodTiao = FilledBar("frontGoodTiao", slider->transform(), bar, size, kGood, OriginHorizontal::Right);
    arrow->perfectTiao = FilledBar("perfectTiao", slider->transform(), bar, size, kPerfect, OriginHorizontal::Right);
    arrow->backGoodTiao = FilledBar("backGoodTiao", slider->transform(), bar, size, kGood, OriginHorizontal::Right);
    arrow->endWhiteTiao =
        FilledBar("endWhiteTiao", slider->transform(), bar, size, kWhiteZone, OriginHorizontal::Right);
    Image* pointer = MakeImage("jiantou", slider->transform(), {-kBarWidth / 2, DecorateSliderController::kArrowY},
                               {56.0f, 56.0f}, PanelSprites::kArrow, Color(0.33f, 0.22f, 0.2f, 1.0f));
    arrow->jiantou = pointer;
    return arrow;
}

}  // namespace

void BuildMcFlurryPanel(LevelScene& level) {
    TapPanel* panel = level.panel;
    if (!panel) return;
    Transform& root = panel->transform();
    panel->churnSliderController = BuildChurnSlider(root);
    panel->decorateSliderController = BuildArrowSlider(root);
    // Under the result panel and the mask that darkens the scene for it.
    if (panel->mask) {
        const int at = panel->mask->transform().GetSiblingIndex();
        panel->decorateSliderController->transform().SetSiblingIndex(at);
        panel->churnSliderController->transform().SetSiblingIndex(at);
    }
}

}  // namespace df
