/*
 * Builds small widget trees under the test root, drives them through setters and pointer events,
 * and checks the values, layout and events that come out. Two fixtures extend UiTest with a ready
 * drop-down and a ready scroll view; the other widget tests build what they need in their own
 * bodies. Pointer positions come from kCentre offsets or from InterfaceLookup::Centre, so a tap
 * has to reach its widget through the same raycast a finger would. Where a result depends on time
 * or on objects going away, the test steps the engine before it looks.
 */
#include <vector>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InterfaceLookup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UITweens.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

using K = PointerEventKind;

// Keeps a two-entry drop-down and a log of its change events. The tests count entries in changes
// as well as reading value(), because a missing or doubled event would not show in the value
// alone.
class DropdownTest : public UiTest {
  public:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* go = MakeImage("LanguageDropdown", root(), {0, 300}, {300, 60});
        GameObject* label = CreateUIObject("Label", &go->transform());
        caption = label->AddComponent<Text>();
        // The label takes no raycasts, so a tap on the middle of the control is meant for the
        // drop-down's own object and not for its text.
        caption->raycastTarget = false;
        caption->font = "Font/cn";
        dropdown = go->AddComponent<Dropdown>();
        dropdown->captionText = caption;
        dropdown->AddOptions(std::vector<std::string>{"English", "中文"});
        // The listener writes into the fixture, so changes holds the values in the order they were
        // sent. Tests that look at one step at a time clear it first.
        dropdown->onValueChanged.AddListener([this](int v) { changes.push_back(v); });
    }
    // Opens the list and picks an item the way a finger does.
    void Choose(int index) {
        // The item is looked up after the first tap because the list has to be open for ItemObject
        // to be of use. A failed ASSERT here leaves only Choose; the calling test goes on to its
        // own checks. The closing tick lets the list go before the caller looks for it.
        Tap(InterfaceLookup::Centre(*dropdown->gameObject()));
        ASSERT_TRUE(dropdown->IsExpanded());
        GameObject* item = dropdown->ItemObject(index);
        ASSERT_NE(item, nullptr);
        Tap(InterfaceLookup::Centre(*item));
        engine->Tick();
    }
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    std::vector<int> changes;
};

// The drop-down starts on entry 0, so picking entry 1 is a real change. Comparing the whole vector
// with {1} catches a wrong value and a second event alike.
TEST_F(DropdownTest, ChoosingAnotherEntryChangesTheValueOnce) {
    Choose(1);
    EXPECT_EQ(dropdown->value(), 1);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_EQ(caption->text, "中文");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(InterfaceLookup::Find("Item 0"), nullptr) << "the list is gone";
}

// Both ways of setting the current value, a tap on its item and SetValue, must stay silent.
TEST_F(DropdownTest, ChoosingTheCurrentEntryAgainSendsNothing) {
    Choose(0);
    EXPECT_TRUE(changes.empty());
    dropdown->SetValue(0);
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, TapOutsideTheOpenListClosesItWithoutAChange) {
    Tap(InterfaceLookup::Centre(*dropdown->gameObject()));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The control is 300 wide and centred across the screen, so this corner point is outside it
    // and its list.
    Tap({20, 20});
    engine->Tick();
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropdownTest, ListOpensBelowOrAboveWhereItFits) {
    struct Case {
        float y;  // anchored y of the drop-down
        bool below;
    };
    // With the screen's middle at y 667, the first case puts the control at 967, with plenty of
    // room beneath. The second puts it at 47, where its lower edge is 17 above the screen's
    // bottom, so the list has to go upwards.
    for (const Case& c : {Case{300, true}, Case{-620, false}}) {
        RectOf(*dropdown->gameObject())->SetAnchoredPosition({0, c.y});
        Tap(InterfaceLookup::Centre(*dropdown->gameObject()));
        ASSERT_TRUE(dropdown->IsExpanded());
        const float dropdownY = InterfaceLookup::Centre(*dropdown->gameObject()).y;
        for (int i = 0; i < 2; ++i) {
            const Vec2 item = InterfaceLookup::Centre(*dropdown->ItemObject(i));
            // One comparison serves both directions: item.y < dropdownY must be true when the list
            // belongs below and false when it belongs above.
            EXPECT_EQ(item.y < dropdownY, c.below) << c.y;
            EXPECT_GT(item.y, 0.0f) << "on screen";
        }
        // The list is closed and given a tick before the next case, since a tap on an open
        // drop-down would not start from the same state.
        dropdown->Hide();
        engine->Tick();
    }
}

TEST_F(DropdownTest, ValuesFromCodeAreKeptWithinTheOptions) {
    struct Case {
        int asked, value;
        bool event;
    };
    // The cases build on each other, so their order matters. From 0, asking for 5 is cut to 1 and
    // sends an event; from 1, asking for -3 is cut to 0 and sends another; asking for 0 then
    // changes nothing and sends none.
    for (const Case& c : {Case{5, 1, true}, Case{-3, 0, true}, Case{0, 0, false}}) {
        changes.clear();
        dropdown->SetValue(c.asked);
        EXPECT_EQ(dropdown->value(), c.value) << c.asked;
        EXPECT_EQ(changes.size(), c.event ? 1u : 0u) << c.asked;
    }
    // The last case left the value at 0 and the log empty, so this is a real change to 1 that
    // updates the caption without an event. Clearing the options then takes the value back to 0
    // and blanks the caption.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(changes.size(), 0u);
    EXPECT_EQ(caption->text, "中文");
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(caption->text, "");
}

TEST_F(UiTest, SliderValueMovesItsFillAndFollowsThePointer) {
    GameObject* go = MakeImage("churnSlider", root(), Vec2(0), {400, 40});
    // The area is stretched over the whole slider, which makes the track 400 wide. The pointer
    // sums below rest on that width.
    GameObject* area = CreateUIObject("Fill Area", &go->transform());
    RectTransform* areaRect = RectOf(*area);
    areaRect->SetAnchors(Vec2(0), Vec2(1));
    areaRect->SetSizeDelta(Vec2(0));
    GameObject* fill = MakeImage("Fill", &area->transform(), Vec2(0), Vec2(0));
    // The fill lies on top of the track, so it gives up raycasts to leave presses to the slider's
    // own image.
    fill->GetComponent<Image>()->raycastTarget = false;
    Slider* slider = go->AddComponent<Slider>();
    slider->fillRect = RectOf(*fill);
    slider->maxValue = 3;
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });

    slider->SetValue(1.5f);
    // The fill's right anchor is the value as a share of the range: 1.5 of 3 gives 0.5. The next
    // call asks for 7 and is held at the maximum, 3.
    EXPECT_FLOAT_EQ(RectOf(*fill)->anchorMax().x, 0.5f);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    // Pressing at a quarter of the track sets a quarter of the range.
    Push(K::TouchDown, kCentre + Vec2(-100, 0));
    // The press is 100 right of the track's left end, and 100 / 400 of 3 is 0.75. The move goes to
    // 300 / 400, which is 2.25.
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    Push(K::TouchMove, kCentre + Vec2(100, 0));
    Push(K::TouchUp, kCentre + Vec2(100, 0));
    EXPECT_NEAR(slider->value(), 2.25f, 1e-4f);
    // The four events are 1.5, 3, 0.75 and 2.25. Releasing at the point of the last move must not
    // add a fifth.
    ASSERT_EQ(seen.size(), 4u);
    slider->interactable = false;
    // On a working slider this tap would set 10 / 400 of 3, or 0.075, so an unchanged 2.25 shows
    // that it was ignored.
    Tap(kCentre + Vec2(-190, 0));
    EXPECT_NEAR(slider->value(), 2.25f, 1e-4f);
}

TEST_F(UiTest, ScrollbarValuePlacesItsHandle) {
    struct Case {
        SlideDirection direction;
        float value, size;
        float handleMin;  // anchor min along the bar
    };
    GameObject* go = MakeImage("timeTiao", root(), Vec2(0), {410, 20});
    GameObject* handle = MakeImage("Handle", &go->transform(), Vec2(0), Vec2(0));
    Scrollbar* bar = go->AddComponent<Scrollbar>();
    bar->handleRect = RectOf(*handle);
    // The handle's lower anchor is value * (1 - size), since the handle can travel only over what
    // it does not cover: 0.5 * 0.8 = 0.4. Right to left counts from the other end, so 0.25 gives
    // 0.75 * 0.8 = 0.6. The last value, 2, is first cut to 1, giving 1 * 0.5.
    for (const Case& c : {Case{SlideDirection::LeftToRight, 0.5f, 0.2f, 0.4f},
                          Case{SlideDirection::LeftToRight, 1.0f, 0.1f, 0.9f},
                          Case{SlideDirection::RightToLeft, 0.25f, 0.2f, 0.6f},
                          Case{SlideDirection::BottomToTop, 2.0f, 0.5f, 0.5f}}) {
        bar->direction = c.direction;
        bar->SetSize(c.size);
        bar->SetValue(c.value);
        // The index picks the vector component the bar runs along: 0 is x, 1 is y.
        const int axis = c.direction == SlideDirection::BottomToTop ? 1 : 0;
        EXPECT_NEAR(RectOf(*handle)->anchorMin()[axis], c.handleMin, 1e-5f);
        EXPECT_NEAR(RectOf(*handle)->anchorMax()[axis], c.handleMin + c.size, 1e-5f);
    }
    EXPECT_FLOAT_EQ(bar->value(), 1.0f);
}

// Sets up content 1000 tall in a 400 tall masked view, which leaves 600 to scroll. The single
// button counts its clicks, so a test can tell a drag from a tap.
class ScrollViewTest : public UiTest {
  public:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* view = MakeImage("Mask", root(), Vec2(0), {750, 400});
        view->AddComponent<Mask>();
        GameObject* box = CreateUIObject("Box", &view->transform(), {750, 1000});
        content = RectOf(*box);
        // Anchors and pivot sit on the view's top edge, so the content's anchored y is the
        // distance scrolled: 0 at the top, 600 at the bottom.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition(Vec2(0));
        MakeButton("tile", &box->transform(), {0, 300}, {150, 150}, &clicks);  // 200 under the top
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    int clicks = 0;
};

TEST_F(ScrollViewTest, DragScrollsAndDoesNotClickTheTileItStartedOn) {
    // The tile is 200 under the content's top and so is the middle of the 400 tall view, so at the
    // start the press lands on the tile.
    const Vec2 tile = kCentre + Vec2(0, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);
    Push(K::TouchDown, tile);
    Push(K::TouchMove, tile + Vec2(0, 60));
    Push(K::TouchMove, tile + Vec2(0, 150));
    Push(K::TouchUp, tile + Vec2(0, 150));
    EXPECT_EQ(clicks, 0);
    // The content moves the full 150 of the drag, and the normalized position falls from 1 to
    // 0.75. The tile has moved along with it, which is why the tap below aims 150 higher.
    EXPECT_NEAR(content->anchoredPosition().y, 150, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 150.0f / 600.0f, 1e-4f);
    Tap(tile + Vec2(0, 150));
    EXPECT_EQ(clicks, 1) << "a still tap still clicks";
}

TEST_F(ScrollViewTest, ContentStaysInsideTheViewport) {
    Push(K::TouchDown, kCentre);
    Push(K::TouchMove, kCentre + Vec2(0, -300));  // pulling the top down past the start
    Push(K::TouchUp, kCentre + Vec2(0, -300));
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
    // Normalized position runs from 1 at the top to 0 at the bottom, so 0 asks for the full 1000 -
    // 400 = 600.
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 600, 1e-3f);
}

TEST_F(UiTest, WidgetTweensReachTheirEndsAndDieWithTheWidget) {
    GameObject* go = MakeImage("bar", root(), Vec2(0), {100, 20});
    Image* img = go->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->SetFillAmount(0);
    RectTransform* rt = RectOf(*go);
    CanvasGroup* group = go->AddComponent<CanvasGroup>();
    DOFillAmount(*img, 0.8f, 0.5f);
    // This fade and the colour tween below both write the alpha, and both end at 0, so they agree
    // on the result.
    DOFade(*img, 0.0f, 0.5f);
    DOFade(*group, 0.5f, 0.5f);
    DOColor(*img, Color(1, 0, 0, 0), 0.5f);
    DOAnchorPos(*rt, {-400, 0}, 1.0f).SetEase(Ease::Linear);
    engine->RunSeconds(0.5f);
    EXPECT_NEAR(img->fillAmount(), 0.8f, 1e-4f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4f);
    EXPECT_NEAR(img->color.g, 0.0f, 1e-4f);
    EXPECT_NEAR(rt->anchoredPosition().x, -200, 5.0f) << "half way";
    // The position tween lasts a second and has run for half of it, so the object is destroyed
    // while one of its tweens is still under way.
    Destroy(go);
    engine->RunSeconds(1.0f);  // the position tween outlives nothing
    EXPECT_EQ(engine->tweens().count(), 0u);
}

TEST_F(UiTest, LookupFindsActiveObjectsAndTellsWhenATapWouldWork) {
    int clicks = 0;
    Button* b = MakeButton("StartGame", root(), {0, -400}, {200, 100}, &clicks);
    GameObject* hidden = MakeImage("SkipIt", root(), Vec2(0), Vec2(50));
    hidden->SetActive(false);
    EXPECT_EQ(InterfaceLookup::Find("StartGame"), b->gameObject());
    EXPECT_EQ(InterfaceLookup::Find("SkipIt"), nullptr);
    EXPECT_EQ(InterfaceLookup::Find("Nothing"), nullptr);

    struct Case {
        const char* name;
        void (*set)(Button&, bool);
    };
    // Each case breaks one condition for a click and then restores it. The restoring matters: the
    // next case, and the real tap at the end, need a button that is otherwise ready.
    for (const Case& c : {
             Case{"scale", [](Button&x, bool on) { x.transform().SetLocalScale(Vec3(on ? 1.0f : 0.5f)); }},
             Case{"interactable", [](Button&x, bool on) { x.interactable = on; }},
             Case{"group",
                  [](Button&x, bool on) {
                      // The first call adds the group and the second finds it again, so the button
                      // keeps a single CanvasGroup.
                      auto* g = x.GetComponent<CanvasGroup>() ? x.GetComponent<CanvasGroup>()
                                                              : x.gameObject()->AddComponent<CanvasGroup>();
                      g->blocksRaycasts = on;
                  }},
         }) {
        c.set(*b, false);
        EXPECT_FALSE(InterfaceLookup::IsReadyForClick(*b->gameObject())) << c.name;
        c.set(*b, true);
        EXPECT_TRUE(InterfaceLookup::IsReadyForClick(*b->gameObject())) << c.name;
    }
    Screen::SetSize(1080, 1920);
    engine->Tick();
    // The interface scales by width, 1080 / 750 = 1.44, so the button's centre is at 960 - 576 =
    // 384. Scaling by height, 1920 / 1334, would miss that by about 0.3, far over the tolerance.
    const Vec2 centre = InterfaceLookup::Centre(*b->gameObject());
    EXPECT_NEAR(centre.x, 540, 1e-3f);
    EXPECT_NEAR(centre.y, 960 - 400 * 1.44f, 1e-3f);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, DuplicateNamesAmongActiveObjectsAreReported) {
    MakeImage("ResetBtn", root(), Vec2(0), Vec2(10));
    GameObject* second = MakeImage("ResetBtn", root(), Vec2(0), Vec2(10));
    MakeImage("SettingBtn", root(), Vec2(0), Vec2(10));
    // A name used twice is listed once, and hiding one of the pair is enough to clear it.
    EXPECT_EQ(InterfaceLookup::DuplicateNames(), std::vector<std::string>{"ResetBtn"});
    second->SetActive(false);
    EXPECT_TRUE(InterfaceLookup::DuplicateNames().empty());
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

TEST_F(UiTest, ImageSpriteNameReadsBackAndGivesItsNativeSize) {
    Image* img = MakeImage("ModelButton0", root(), Vec2(0), Vec2(10))->GetComponent<Image>();
    EXPECT_EQ(img->spriteName(), "");
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "Model7";
    sprite->rect = {0, 0, 128, 96};
    img->sprite = sprite;
    img->SetNativeSize();
    EXPECT_EQ(img->spriteName(), "Model7");
    // The sprite's 128 by 96 rect replaces the 10 by 10 the image was made with.
    EXPECT_EQ(RectOf(*img->gameObject())->size(), Vec2(128, 96));
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

TEST_F(UiTest, PointOverNothingAvoidsTheInterface) {
    // The panel's middle is at 667 - 200 = 467 and half its height is 467, so it covers y 0 to 934
    // across the full width. A free point can only be above that.
    MakeImage("TapPanel", root(), {0, -200}, {750, 934});  // covers the lower part and the centre
    const auto p = InterfaceLookup::PointOverNothing();
    ASSERT_TRUE(p.has_value());
    EXPECT_EQ(EventSystem::current()->RaycastObject(*p), nullptr);
    EXPECT_GT(p->y, 667 - 200 + 467);  // above the panel
    MakeImage("mask", root(), Vec2(0), {750, 1334});
    EXPECT_FALSE(InterfaceLookup::PointOverNothing().has_value());
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

TEST(TextContent, CountsCodePointsOfAnyUtf8) {
    struct Case {
        const char* text;
        int codePoints;
    };
    // Bytes and code points differ here: the four Chinese characters take 12 bytes. The last text
    // is the first two bytes of a three-byte character.
    for (const Case& c : {Case{"", 0}, Case{"TAP TO PLAY", 11}, Case{"点击开始", 4}, Case{"x3 金币", 5},
                          Case{"\xE4\xB8", 1}}) {  // a cut-off character counts once
        EXPECT_EQ(Text::CodePointCount(c.text), c.codePoints) << c.text;
    }
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

TEST_F(UiTest, PoppingButtonIsReadyOnlyOnceItSettlesAtFullScale) {
    int clicks = 0;
    Button* b = MakeButton("toNextBtn", root(), {0, -477}, {200, 100}, &clicks);
    Transform& t = b->transform();
    t.SetLocalScale(Vec3(0));
    // The next-step pop: up to 1.2, then back to 1.
    DOScale(t, 1.2f, 0.5f).OnComplete([&t] { DOScale(t, 1.0f, 0.5f); });
    // At sixty ticks a second the growth takes about 30 ticks and the shrink another 30, so 90
    // ticks leave time to see the button settled. The scale also passes 1 on its way up to 1.2,
    // and that moment must not count as ready.
    int readyTicks = 0, firstReady = -1;
    for (int tick = 0; tick < 90; ++tick) {
        engine->Tick();
        if (InterfaceLookup::IsReadyForClick(*b->gameObject())) {
            ++readyTicks;
            if (firstReady < 0) firstReady = tick;
        }
    }
    EXPECT_GT(firstReady, 45) << "not while growing, nor early in the shrink back";
    // Equality means that no tick after the first ready one was unready. A button that never got
    // ready fails the check above, as firstReady stays -1.
    EXPECT_EQ(readyTicks, 90 - firstReady);
}

}  // namespace
}  // namespace df::testing
