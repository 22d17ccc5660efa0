// The cup lines' widgets of the in-level panel: the stirring bar with its three cups that turn into
// McFlurries, and the spoon's arrow slider with its four stacked zones. Both lie under the result panel
// and the mask, among the step widgets.

#include <string>

#include "content/level/LevelScene.h"
#include "content/ui/PanelSprites.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/ChurnSliderController.h"
#include "game/ui/DecorateSliderController.h"
#include "game/ui/TapPanel.h"

namespace df {

namespace {

const Color kTrack{0.25f, 0.3f, 0.4f, 0.85f};
using ui::FillDef;
using ui::ImageDef;
const Color kBad{0.95f, 0.45f, 0.4f, 1.0f};
const Color kGood{0.55f, 0.85f, 0.45f, 1.0f};
const Color kPerfect{1.0f, 0.78f, 0.25f, 1.0f};
const Color kWhiteZone{0.96f, 0.96f, 0.98f, 1.0f};
const Color kFill{0.45f, 0.68f, 0.95f, 1.0f};
constexpr float kBarWidth = 324.0f;  // the arrow's travel

ChurnSliderController* BuildChurnSlider(Transform& root) {
    // Down at the bottom edge, where the choice rows stand, over the foot of the cup: the soft ice at the
    // cup's top stays clear, and on a tall screen the bar does not float over the machine.
    GameObject* slider = ui::MakeNode("churnSlider", root, {0.0f, -520.0f}, {500.0f, 220.0f});
    ui::PinBottom(slider);
    Transform& t = slider->transform();
    auto* churn = slider->AddComponent<ChurnSliderController>();
    ui::MakeImage("churnTrack", t,
                  ImageDef{.pos = {0.0f, -60.0f}, .size = {470.0f, 40.0f}, .sprite = PanelSprites::kPill, .color = kTrack});
    churn->timeTiao = ui::MakeFill("timeTiao", t, FillDef{.pos = {0.0f, -60.0f}, .size = {454.0f, 26.0f}, .color = kFill});
    churn->drinkIcons = {PanelSprites::Get(PanelSprites::kChurnCup), PanelSprites::Get(PanelSprites::kChurnMcFlurry),
                         PanelSprites::Get(PanelSprites::kChurnMcFlurry),
                         PanelSprites::Get(PanelSprites::kChurnMcFlurry)};
    // The cups stand over the thirds of the bar they wait for.
    for (int i = 0; i < 3; ++i) {
        const float x = -227.0f + 454.0f * static_cast<float>(i + 1) / 3.0f - 40.0f;
        churn->drinkImages.emplace_back(ui::MakeImage(
            "drinkImage" + std::to_string(i), t,
            ImageDef{.pos = {x, 30.0f}, .size = {96.0f, 96.0f}, .sprite = PanelSprites::kChurnCup}));
    }
    // Left shown: its start hides it, as the level start leaves every step widget.
    return churn;
}

DecorateSliderController* BuildArrowSlider(Transform& root) {
    // The close camera of the spoon step shows the rim low in the picture: the bar and its arrow keep
    // to the band under it, at the step buttons' height over the bottom edge, whatever the screen's shape.
    GameObject* slider = ui::MakeNode("decorateSlider", root, {0.0f, -176.0f}, {kBarWidth + 40.0f, 10.0f});
    ui::PinBottom(slider);
    Transform& t = slider->transform();
    auto* arrow = slider->AddComponent<DecorateSliderController>();
    const Vec2 bar(0.0f, -414.0f), size(kBarWidth, 48.0f);
    ui::MakeImage("decorateTrack", t,
                  ImageDef{.pos = bar, .size = size + Vec2(16.0f), .sprite = PanelSprites::kRoundRect, .color = kTrack});
    ui::MakeImage("badZone", t, ImageDef{.pos = bar, .size = size, .color = kBad});
    // Each zone fills from the right end to its mark; stacked, they leave good, perfect, good and white.
    const int right = static_cast<int>(OriginHorizontal::Right);
    auto zone = [&](const std::string& name, const Color& c) {
        return ui::MakeFill(name, t, FillDef{.pos = bar, .size = size, .color = c, .origin = right});
    };
    arrow->frontGoodTiao = zone("frontGoodTiao", kGood);
    arrow->perfectTiao = zone("perfectTiao", kPerfect);
    arrow->backGoodTiao = zone("backGoodTiao", kGood);
    arrow->endWhiteTiao = zone("endWhiteTiao", kWhiteZone);
    arrow->jiantou = ui::MakeImage("jiantou", t,
                                   ImageDef{.pos = {-kBarWidth / 2, DecorateSliderController::kArrowY},
                                            .size = {56.0f, 56.0f},
                                            .sprite = PanelSprites::kArrow,
                                            .color = ui::kInk});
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
