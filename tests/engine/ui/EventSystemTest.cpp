/*
 * Drives touch and mouse events through the engine and checks which button, if any, gets the
 * click. Most tests build overlapping widgets under the fixture's canvas, push events at fixed
 * points and compare click counters that the buttons' listeners increase. The tables vary one
 * thing at a time: the path of the gesture, the stacking order, or what the top widget lets
 * through. The later tests cover masks, blocked input, two fingers at once and the order in which
 * a click's handlers run.
 */
#include <vector>

#include "engine/core/Methods.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

using K = PointerEventKind;

struct Step {
    K kind;
    Vec2 at;
};

// The steps are played in order, one engine tick each, and clicks is the total expected at the
// end.
struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    int clicks;
};

// The button covers 275..475 x 617..717 around the centre.
const Vec2 kOn = kCentre;
// The button reaches 100 x 50 from its middle, so this point is 5 inside both the right and the
// top edge.
const Vec2 kOnEdge = kCentre + Vec2(95, 45);
// 300 above a button that reaches only 50 up, so well clear of it.
const Vec2 kOff = kCentre + Vec2(0, 300);

class GestureTest : public UiTest, public ::testing::WithParamInterface<GestureCase> {};

// Only the two ends of the gesture decide: sliding off and back still clicks, while a press that
// began elsewhere does not click even if it is released on the button. A cancelled touch counts as
// no release at all.
TEST_P(GestureTest, ClicksOnlyWhenPressAndReleaseAreOverTheButton) {
    int clicks = 0;
    MakeButton("Btn", root(), Vec2(0), Vec2(200, 100), &clicks);
    for (const Step& s : GetParam().steps) Push(s.kind, s.at, 0);
    // One more frame, so that a click delivered late would still be counted.
    engine->Tick();
    EXPECT_EQ(clicks, GetParam().clicks);
}

INSTANTIATE_TEST_SUITE_P(
    Gestures, GestureTest,
    ::testing::Values(
        GestureCase{"TapOnButton", {{K::TouchDown, kOn}, {K::TouchUp, kOn}}, 1},
        GestureCase{"TapNearEdge", {{K::TouchDown, kOnEdge}, {K::TouchUp, kOnEdge}}, 1},
        GestureCase{"TapOffButton", {{K::TouchDown, kOff}, {K::TouchUp, kOff}}, 0},
        GestureCase{
            "SlideOffThenRelease", {{K::TouchDown, kOn}, {K::TouchMove, kOff}, {K::TouchUp, kOff}}, 0},
        GestureCase{"SlideOffAndBack",
                    {{K::TouchDown, kOn}, {K::TouchMove, kOff}, {K::TouchMove, kOn}, {K::TouchUp, kOn}},
                    1},
        GestureCase{"SlideOntoButton", {{K::TouchDown, kOff}, {K::TouchMove, kOn}, {K::TouchUp, kOn}}, 0},
        GestureCase{"Cancelled", {{K::TouchDown, kOn}, {K::TouchCancel, kOn}}, 0},
        GestureCase{"MouseClick", {{K::MouseDown, kOn}, {K::MouseUp, kOn}}, 1},
        GestureCase{
            "MouseReleasedElsewhere", {{K::MouseDown, kOn}, {K::MouseMove, kOff}, {K::MouseUp, kOff}}, 0}),
    [](const auto& info) { return info.param.name; });

TEST_F(UiTest, TouchThatSlidesOffIsOverTheInterfaceOnlyWhileOnTheButton) {
    int clicks = 0;
    Button* b = MakeButton("Btn", root(), Vec2(0), Vec2(200, 100), &clicks);
    // Finger 3 rather than 0, so an answer that ignored the id would show up in the check for
    // finger 4.
    Push(K::TouchDown, kOn, 3);
    EXPECT_TRUE(b->isPressed());
    EXPECT_TRUE(OverUi(3));
    EXPECT_FALSE(OverUi(4)) << "no such finger";
    Push(K::TouchMove, kOff, 3);
    // The press began on the button, yet the answer follows where the finger is now, not what it
    // pressed.
    EXPECT_FALSE(OverUi(3));
    Push(K::TouchUp, kOff, 3);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, MouseOverTheInterface) {
    int clicks = 0;
    MakeButton("Btn", root(), Vec2(0), Vec2(200, 100), &clicks);
    Push(K::MouseMove, kOn);
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    EXPECT_TRUE(EventSystem::IsPointerOverInterface(EventSystem::kMousePointer));
    // Push gave the mouse move id 0, but the mouse is tracked under its own pointer id, so finger
    // 0 still counts as absent.
    EXPECT_FALSE(EventSystem::IsPointerOverInterface(0)) << "no finger down";
    Push(K::MouseMove, kOff);
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

// Two buttons over the same spot; which one the tap reaches.
struct StackCase {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; everything they change
    // has to come in as a parameter.
    void (*arrange)(UiTest& t, Button& first, Button& second, Canvas*& extra);
    int firstClicks, secondClicks;
};

class TopMostTest : public UiTest, public ::testing::WithParamInterface<StackCase> {};

// Second is shifted by 20 and covers -80..120 across, so the tap at the centre lies within both
// buttons. With nothing rearranged the later sibling, Second, wins.
TEST_P(TopMostTest, TopMostWidgetGetsTheClick) {
    int a = 0, b = 0;
    Button* first = MakeButton("First", root(), Vec2(0), Vec2(200, 100), &a);
    Button* second = MakeButton("Second", root(), Vec2(20, 0), Vec2(200, 100), &b);
    Canvas* extra = nullptr;
    GetParam().arrange(*this, *first, *second, extra);
    Tap(kOn);
    EXPECT_EQ(a, GetParam().firstClicks);
    EXPECT_EQ(b, GetParam().secondClicks);
}

INSTANTIATE_TEST_SUITE_P(Stacking, TopMostTest,
                         ::testing::Values(StackCase{"LaterSiblingOnTop",
                                                     [](UiTest&, Button&, Button&, Canvas*&) {}, 0, 1},
                                           StackCase{"MovedToFront",
                                                     [](UiTest&, Button& f, Button&, Canvas*&) {
                                                         // First was made earlier and would lose; as the last
                                                         // sibling it is on top.
                                                         f.transform().SetAsLastSibling();
                                                     },
                                                     1, 0},
                                           StackCase{"ChildOverParent",
                                                     [](UiTest&, Button& f, Button& s, Canvas*&) {
                                                         // A child lies over its parent, so First now beats
                                                         // the button that covered it.
                                                         f.transform().SetParent(&s.transform(), true);
                                                     },
                                                     1, 0},
                                           StackCase{"HigherSortOrderCanvas",
                                                     [](UiTest& t, Button& f, Button&, Canvas*& extra) {
                                                         // The fixture's canvas has sort order 0, so
                                                         // everything on a canvas of order 5 is above it.
                                                         extra = t.MakeCanvas("Overlay", 5);
                                                         f.transform().SetParent(&extra->transform(), true);
                                                     },
                                                     1, 0},
                                           StackCase{"LowerSortOrderCanvasMadeLater",
                                                     [](UiTest& t, Button&, Button& s, Canvas*& extra) {
                                                         // Made later but sorted below 0: the sort order
                                                         // decides, not the order of creation, so Second
                                                         // loses the tap to First.
                                                         extra = t.MakeCanvas("Under", -1);
                                                         s.transform().SetParent(&extra->transform(), true);
                                                     },
                                                     1, 0}),
                         [](const auto& info) { return info.param.name; });

// A button on top of another, changed so that it does or does not stand in the way.
struct BlockCase {
    const char* name;
    void (*arrange)(Button& top);
    int topClicks, bottomClicks;
    // True in every row, since Bottom fills the same spot and is hit whenever Top lets the pointer
    // through.
    bool overUi;
};

class BlockTest : public UiTest, public ::testing::WithParamInterface<BlockCase> {};

// The buttons coincide, so the two counters tell three outcomes apart: 1, 0 means Top took the
// click, 0, 1 means it let it through, and 0, 0 means it swallowed it.
TEST_P(BlockTest, WhatTheTopButtonLetsThrough) {
    int bottom = 0, top = 0;
    MakeButton("Bottom", root(), Vec2(0), Vec2(200, 100), &bottom);
    Button* t = MakeButton("Top", root(), Vec2(0), Vec2(200, 100), &top);
    GetParam().arrange(*t);
    Push(K::TouchDown, kOn);
    // Asked between press and release, because a finger is over the interface only while it is
    // down.
    EXPECT_EQ(OverUi(0), GetParam().overUi);
    Push(K::TouchUp, kOn);
    EXPECT_EQ(top, GetParam().topClicks);
    EXPECT_EQ(bottom, GetParam().bottomClicks);
}

// Being clickable and being in the way are separate. A button that is disabled or not interactable
// still stops the pointer. It lets the pointer through when its group does not block raycasts or
// has alpha 0, when its image is no raycast target, when it is inactive, or when its scale is
// zero. Alpha 0 in the image's own colour is different from alpha 0 in the group: the button still
// catches the click.
INSTANTIATE_TEST_SUITE_P(
    Blocking, BlockTest,
    ::testing::Values(
        BlockCase{"Plain", [](Button&) {}, 1, 0, true},
        BlockCase{"NotInteractableStillBlocks", [](Button& b) { b.interactable = false; }, 0, 0, true},
        BlockCase{"DisabledButtonImageStillBlocks", [](Button& b) { b.SetEnabled(false); }, 0, 0, true},
        BlockCase{"GroupNotInteractable",
                  [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->interactable = false; }, 0, 0,
                  true},
        BlockCase{"GroupNotBlocking",
                  [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0,
                  1, true},
        BlockCase{"GroupFullyTransparent",
                  [](Button& b) { b.gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, 0, 1, true},
        BlockCase{"ImageNotRaycastTarget", [](Button& b) { b.GetComponent<Image>()->raycastTarget = false; },
                  0, 1, true},
        BlockCase{"Hidden", [](Button& b) { b.gameObject()->SetActive(false); }, 0, 1, true},
        BlockCase{"ScaledToNothing", [](Button& b) { b.transform().SetLocalScale(Vec3(0)); }, 0, 1, true},
        BlockCase{"TransparentColourStillCatches", [](Button& b) { b.GetComponent<Image>()->color.a = 0; }, 1,
                  0, true}),
    [](const auto& info) { return info.param.name; });

// A plain image has no click handler, yet as a later sibling covering the whole 750 x 1334 screen
// it takes the hit, and the click is not passed on to the button beneath.
TEST_F(UiTest, PanelImageOverAButtonBlocksIt) {
    int clicks = 0;
    MakeButton("Btn", root(), Vec2(0), Vec2(200, 100), &clicks);
    MakeImage("mask", root(), Vec2(0), Vec2(750, 1334));
    Tap(kOn);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(EventSystem::current()->RaycastObject(kOn)->name(), "mask");
}

TEST_F(UiTest, MaskClipsItsChildrenForThePointer) {
    int clicks = 0;
    GameObject* view = MakeImage("Viewport", root(), Vec2(0), Vec2(200, 100));
    view->AddComponent<Mask>();
    // The mask must clip even when its own image takes no part in raycasts.
    view->GetComponent<Image>()->raycastTarget = false;
    // The button spans -50..250 up and down around the centre, but the viewport shows only
    // -50..50. The tap at 150 is therefore on the button yet clipped, and the one at 20 is in
    // both.
    MakeButton("Inside", &view->transform(), Vec2(0, 100), Vec2(200, 300), &clicks);
    Tap(kCentre + Vec2(0, 150));  // on the button, outside the viewport
    EXPECT_EQ(clicks, 0);
    Tap(kCentre + Vec2(0, 20));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, NothingIsDeliveredWhileInputIsBlocked) {
    int clicks = 0;
    MakeButton("Btn", root(), Vec2(0), Vec2(200, 100), &clicks);
    // A press in progress when the ad shows is dropped, even if released after it closes.
    Push(K::TouchDown, kOn);
    engine->input().SetBlocked(true);
    // A frame passes while blocked, after which the finger pressed earlier must no longer be
    // known.
    engine->Tick();
    EXPECT_FALSE(OverUi(0));
    Tap(kOn);
    Push(K::MouseDown, kOn);
    Push(K::MouseUp, kOn);
    engine->input().SetBlocked(false);
    // This release must not pair up with the press made before the block, nor with anything pushed
    // during it.
    Push(K::TouchUp, kOn);
    EXPECT_EQ(clicks, 0);
    // A complete tap after the block still works, so the earlier zero was not input staying dead.
    Tap(kOn);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, TwoFingersClickTwoButtons) {
    int left = 0, right = 0;
    MakeButton("Left", root(), Vec2(-200, 0), Vec2(100, 100), &left);
    MakeButton("Right", root(), Vec2(200, 0), Vec2(100, 100), &right);
    // Queued on the input directly, because the fixture's Push ticks after each event and the two
    // fingers would then never share a frame.
    engine->input().Push({K::TouchDown, kCentre + Vec2(-200, 0), 0});
    engine->input().Push({K::TouchDown, kCentre + Vec2(200, 0), 1});
    engine->Tick();
    engine->input().Push({K::TouchUp, kCentre + Vec2(200, 0), 0});  // finger 0 slid onto the other button
    engine->input().Push({K::TouchUp, kCentre + Vec2(200, 0), 1});
    engine->Tick();
    engine->Tick();
    // Finger 0 pressed Left but let go over Right, so it clicks neither; Right's single click
    // comes from finger 1, which did both there.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(right, 1);
}

// Records each index it is called with, so a test can see both how often the bound call ran and
// with which argument.
class ChoiceTarget : public Component {
  public:
    std::vector<int> chosen;
    void Choose(int index) { chosen.push_back(index); }
};

TEST_F(UiTest, ClickRunsSceneBoundCallsThenListenersAndTheClickSound) {
    // The flag outlives the fixture, so running the test again in the same process does not
    // register the name twice.
    static bool registered = false;
    if (!registered) Methods::Register("Choose", &ChoiceTarget::Choose);
    registered = true;
    ChoiceTarget* target = GameObject::Create("Panel")->AddComponent<ChoiceTarget>();
    int clicks = 0, sounds = 0;
    Button* b = MakeButton("Btn", root(), Vec2(0), Vec2(200, 100), &clicks);
    b->onClick.AddPersistentCall(target, "Choose", 2);
    std::vector<std::string> order;
    // The bound call has to run first: if nothing has been chosen when this listener starts, the
    // wrong text is recorded and the comparison below fails.
    b->onClick.AddListener([&] {
        order.push_back(target->chosen.empty() ? "listener first" : "after bound call");
        // Added while the click is being delivered, so it must not run in that same click; order
        // ends up with one entry, not two.
        b->onClick.AddListener([&] { order.push_back("added during click"); });
    });
    Button::SetClickSoundHook([&](Button&) { ++sounds; });
    Tap(kOn);
    // The hook is shared by all buttons and refers to a local counter, so it has to be cleared
    // before this test ends.
    Button::SetClickSoundHook(nullptr);
    EXPECT_EQ(target->chosen, std::vector<int>{2});
    EXPECT_EQ(order, std::vector<std::string>{"after bound call"});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sounds, 1);

    b->onClick.RemoveAllListeners();
    b->interactable = false;
    Tap(kOn);
    // The one entry left by the first tap is still the only one, so the second tap did not reach
    // the bound call.
    EXPECT_EQ(target->chosen.size(), 1u) << "not interactable: nothing runs";
}

}  // namespace
}  // namespace df::testing
