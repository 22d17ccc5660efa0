// The widget kit every panel is made with: labels and decorations let taps through to what lies
// under them, panels take them, and the parts that scripts and the language pass look for are where
// they expect them.

#include <string>

#include "content/ui/Widgets.h"
#include "engine/core/Resources.h"
#include "engine/render/AnimatorController.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df {
namespace {

// Resources is reached through static calls and outlives a single test, so it is emptied here;
// otherwise what one test registered would still be found by the next. The base teardown runs
// first and can still count on those resources.
class WidgetKitTest : public testing::UiTest {
  public:
    void TearDown() override {
        UiTest::TearDown();
        Resources::Clear();
    }
};

TEST_F(WidgetKitTest, TextsAndImagesOverAButtonLetTheTapThroughAndAPanelTakesIt) {
    int clicks = 0;
    Button* go = ui::MakeButton("go", *root());
    // One counter runs through the whole test, so each expected value includes the earlier taps: 1
    // after the first, still 1 while a panel is in the way, 2 at the end.
    go->onClick.AddListener([&clicks] { ++clicks; });
    // Drawn over the button: later siblings are on top.
    ui::MakeText("caption", *root(), {.size = {400.0f, 200.0f}, .text = "GO"});
    ui::MakeImage("sparkle", *root(), {.size = {400.0f, 200.0f}, .sprite = PanelSprites::kStar});
    ui::MakeFill("gauge", *root(), {.size = {400.0f, 200.0f}});
    Tap(testing::kCentre);
    EXPECT_EQ(clicks, 1);

    // Made last, the window lies on top of the button and the three decorations. It is hidden
    // again before the next step, so that the shade alone has to stop the following taps.
    GameObject* window = ui::MakePanel("window", *root(), {.size = {500.0f, 500.0f}});
    Tap(testing::kCentre);
    EXPECT_EQ(clicks, 1) << "the panel keeps the tap from the button behind it";
    window->SetActive(false);
    // The shade gets no sprite, so taking taps must not depend on having a picture.
    GameObject* shade = ui::MakePanel("shade", *root(), {.fill = true, .sprite = {}, .color = ui::kShade});
    Tap({20.0f, 20.0f});
    Tap(testing::kCentre);
    EXPECT_EQ(clicks, 1) << "a filling panel covers the whole screen";
    // This last tap shows that the button was still live, and that the count stood still only
    // because the panels were in the way.
    shade->SetActive(false);
    Tap(testing::kCentre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(WidgetKitTest, LabelsAndIconsAreTheButtonsFirstChildAndLongBoxesKeepRoundCorners) {
    ui::LabelButton next =
        ui::MakeLabelButton("nextButton", *root(), {.size = {340.0f, 110.0f}, .text = "NEXT"});
    ASSERT_NE(next.button, nullptr);
    ASSERT_EQ(next.button->transform().childCount(), 1u);
    // Compares addresses, not names: code that takes child 0 must get the very label that
    // MakeLabelButton returned.
    EXPECT_EQ(next.button->transform().GetChild(0), &next.label->transform());
    EXPECT_EQ(next.label->gameObject()->name(), "nextButtonText");
    EXPECT_EQ(next.label->text, "NEXT");
    EXPECT_EQ(next.button->GetComponent<Image>()->spriteName(), "pill_340x110")
        << "a pill drawn for its own size, not the square one stretched";

    Button* retry = ui::MakeIconButton("retryBtn", *root(), {.icon = PanelSprites::kRetry});
    ASSERT_EQ(retry->transform().childCount(), 1u);
    EXPECT_EQ(retry->transform().GetChild(0)->gameObject()->name(), "retryBtnIcon");

    // The sprites have to be registered before Get can find them. The null check gives the later
    // comparison its meaning, since two null sprites would also be equal.
    PanelSprites::RegisterFixed();
    ASSERT_NE(PanelSprites::Get(PanelSprites::kRoundRect), nullptr);
    Image* square =
        ui::MakeImage("card", *root(), {.size = {200.0f, 200.0f}, .sprite = PanelSprites::kRoundRect});
    Image* strip =
        ui::MakeImage("strip", *root(), {.size = {600.0f, 80.0f}, .sprite = PanelSprites::kRoundRect});
    EXPECT_EQ(square->sprite, PanelSprites::Get(PanelSprites::kRoundRect)) << "a square keeps the shared box";
    EXPECT_EQ(strip->spriteName(), "round_rect_600x80");
}

TEST_F(WidgetKitTest, AScaleAnimationCallsItsEndEventAtTheLastKeyAndItsTriggerReplaysIt) {
    // The end event takes its time from the last key, here 0.35.
    auto hop = ui::MakeScaleAnimation({.controller = "Hop",
                                       .state = "Hop",
                                       .clip = "HopClip",
                                       .keys = {Keyframe(0, 1), Keyframe(0.35f, 0)},
                                       .endEvent = "Test",
                                       .trigger = "hop"});
    ASSERT_NE(hop, nullptr);
    const AnimatorState* state = hop->FindState("Hop");
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->clip->events().size(), 1u);
    EXPECT_FLOAT_EQ(state->clip->events()[0].time, 0.35f);
    EXPECT_EQ(state->clip->events()[0].functionName, "Test");
    EXPECT_GE(hop->ParameterIndex("hop"), 0);
    ASSERT_EQ(hop->transitions().size(), 1u);
    EXPECT_TRUE(hop->transitions()[0].from.empty()) << "from any state";
    EXPECT_TRUE(hop->transitions()[0].canTransitionToSelf) << "a trigger while it plays starts it again";

    // Without an end event and a trigger the clip carries no event and the controller no
    // transition.
    auto plain = ui::MakeScaleAnimation({.controller = "Pulse", .state = "Pulse", .keys = {Keyframe(0, 1)}});
    EXPECT_TRUE(plain->FindState("Pulse")->clip->events().empty());
    EXPECT_TRUE(plain->transitions().empty());
}

}  // namespace
}  // namespace df
