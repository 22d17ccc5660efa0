/*
 * Checks where widgets land on screen, which taps reach them and what the draw list holds, using
 * the canvas, engine and touch helpers of the UiTest fixture. Tests build a small widget tree
 * under root(), change it, and compare screen points worked out by hand from the screen centre or
 * its corners. Changes of screen size and layout groups are followed by an engine tick before
 * positions are read. Two parameterised suites repeat one body over a table of screens and a table
 * of line layouts.
 */
#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tol = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
}

// One screen with its expected scale against the 750 x 1334 reference. A match of 0 takes the
// width ratio and 1 takes the height ratio.
struct ScreenCase {
    int width, height;
    float match;
    float scale;  // pixels per reference unit
    bool expand = false;
};

// Adds gtest's parameter interface to the UI fixture, so a body can use GetParam() next to canvas
// and engine.
class CanvasScaleTest : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

// Buttons anchored to the top-right and bottom-left corners keep their distance to those corners
// in reference units, whatever the screen.
TEST_P(CanvasScaleTest, CornerAnchoredButtonsStayAtTheirCorners) {
    const ScreenCase& c = GetParam();
    canvas->matchWidthOrHeight = c.match;
    canvas->expand = c.expand;
    int clicks = 0;
    RectTransform* topRight =
        RectOf(*MakeButton("Settings", root(), Vec2(0), Vec2(100, 80), &clicks)->gameObject());
    // With anchor and pivot both at the top-right corner, the anchored position is the offset
    // between the button's own corner and the screen's, and the size doesn't enter into it.
    topRight->SetAnchors(Vec2(1), Vec2(1));
    topRight->SetPivot(Vec2(1));
    topRight->SetAnchoredPosition({-20, -30});
    RectTransform* bottomLeft = RectOf(*MakeImage("Coin", root(), Vec2(0), Vec2(60, 60)));
    bottomLeft->SetAnchors(Vec2(0), Vec2(0));
    bottomLeft->SetPivot(Vec2(0));
    bottomLeft->SetAnchoredPosition({10, 10});

    // The widgets are placed before the screen changes, so the tick has to rescale a canvas that
    // already has content.
    Screen::SetSize(c.width, c.height);
    engine->Tick();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
    const Vec2 screen(static_cast<float>(c.width), static_cast<float>(c.height));
    Vec2 corners[4];
    topRight->GetScreenCorners(corners);
    // Corner 2 is the top right and corner 0 the bottom left. The latter lies 20 + 100 = 120 and
    // 30 + 80 = 110 units from the screen corner.
    ExpectNear(corners[2], screen - Vec2(20, 30) * c.scale);
    ExpectNear(corners[0], screen - Vec2(120, 110) * c.scale);
    bottomLeft->GetScreenCorners(corners);
    ExpectNear(corners[0], Vec2(10, 10) * c.scale);
    // A widget's world position is its screen point.
    ExpectNear(Vec2(bottomLeft->transform().position()), Vec2(10, 10) * c.scale);

    // The button's middle is 20 + 50 = 70 units in from the right and 30 + 40 = 70 down from the
    // top.
    Tap(screen - Vec2(70, 70) * c.scale);
    EXPECT_EQ(clicks, 1);
}

// A match of 0.5 blends the ratios geometrically: 1500 x 1334 has ratios 2 and 1, giving the
// square root of 2, not 1.5. When expanding, match has no say: 1080 x 2340 has ratios 1.44 and
// 1.75 and takes 1.44 although match is 1.
INSTANTIATE_TEST_SUITE_P(Screens, CanvasScaleTest,
                         ::testing::Values(ScreenCase{750, 1334, 0, 1.0f}, ScreenCase{1080, 1920, 0, 1.44f},
                                           ScreenCase{540, 960, 0, 0.72f}, ScreenCase{750, 1000, 0, 1.0f},
                                           ScreenCase{1500, 1334, 1, 1.0f},
                                           ScreenCase{1500, 1334, 0.5f, std::sqrt(2.0f)},
                                           // Expanding: the reference fits inside, the smaller scale wins.
                                           ScreenCase{768, 1024, 0, 1024.0f / 1334.0f, true},
                                           ScreenCase{1080, 2340, 1, 1.44f, true}));

// Expanding, the whole reference fits on a 3:4 screen and on a 9:21 one: the root rectangle covers
// the screen and holds the reference in both directions.
TEST_F(UiTest, AnExpandingCanvasHoldsTheWholeReferenceAtEveryShape) {
    canvas->expand = true;
    for (const auto& [w, h] : {std::pair{768, 1024}, std::pair{1080, 2520}, std::pair{750, 1334}}) {
        Screen::SetSize(w, h);
        engine->Tick();
        // The size is in reference units. At 768 x 1024 the scale is 1024 / 1334 = 0.768, so the
        // root is about 1000.5 x 1334: the height fits exactly and the width has room to spare.
        const Vec2 size = canvas->size();
        EXPECT_GE(size.x, 750.0f - 1e-3f) << w << "x" << h;
        EXPECT_GE(size.y, 1334.0f - 1e-3f) << w << "x" << h;
        EXPECT_NEAR(size.x * canvas->scaleFactor(), static_cast<float>(w), 1e-2f);
        EXPECT_NEAR(size.y * canvas->scaleFactor(), static_cast<float>(h), 1e-2f);
    }
}

TEST_F(UiTest, AnchoredPositionAndLocalMovesAgree) {
    RectTransform* rt = RectOf(*MakeImage("toShakeBtn", root(), {100, 50}, {80, 80}));
    ExpectNear(Vec2(rt->transform().position()), kCentre + Vec2(100, 50));
    ExpectNear(Vec2(rt->transform().localPosition()), {100, 50});
    // A local move (a tween of local x) is the new anchored position.
    rt->transform().SetLocalPosition({300, 50, 0});
    ExpectNear(rt->anchoredPosition(), {300, 50});
    // Anchored to the top edge, the anchored position is measured from that edge.
    rt->SetAnchors({0.5f, 1}, {0.5f, 1});
    // Changing the anchors keeps the anchored position and moves the widget instead. The top edge
    // is 1334 / 2 = 667 above the centre, which is added to the local y.
    ExpectNear(rt->anchoredPosition(), {300, 50});
    ExpectNear(Vec2(rt->transform().localPosition()), {300, 667 + 50});
}

TEST_F(UiTest, StretchedChildFollowsItsParentsSize) {
    RectTransform* panel = RectOf(*MakeImage("rewardPanel", root(), Vec2(0), {400, 300}));
    RectTransform* bar = RectOf(*MakeImage("bar", &panel->transform(), Vec2(0), Vec2(0)));
    bar->SetAnchors({0, 1}, {1, 1});  // along the top edge
    bar->SetPivot({0.5f, 1});
    // Across the stretched axis the size delta is added to the parent's width: 400 - 20 = 380,
    // later 600 - 20 = 580. The vertical anchors coincide, so 40 is the plain height.
    bar->SetSizeDelta({-20, 40});
    bar->SetAnchoredPosition({0, -10});
    ExpectNear(bar->size(), {380, 40});
    panel->SetSizeDelta({600, 500});
    Canvas::ForceUpdateCanvases();
    ExpectNear(bar->size(), {580, 40});
    Vec2 corners[4];
    bar->GetScreenCorners(corners);
    // Corner 1 is the top left: half of 580 to the left, and 10 below the panel's top edge at 250.
    ExpectNear(corners[1], kCentre + Vec2(-290, 240));
}

TEST_F(UiTest, ScaleTweenShrinksTheTouchArea) {
    int clicks = 0;
    Button* b = MakeButton("toNextBtn", root(), Vec2(0), Vec2(200, 100), &clicks);
    DOScale(b->transform(), 0.5f, 0.5f);
    // Runs a little past the 0.5 s tween so that the scale has settled at 0.5. The half width is
    // then 50, which puts 80 outside and 40 inside.
    engine->RunSeconds(0.6f);
    Tap(kCentre + Vec2(80, 0));  // inside the full size, outside the half size
    EXPECT_EQ(clicks, 0);
    Tap(kCentre + Vec2(40, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, GridPlacesActiveChildrenInCells) {
    GameObject* pack = MakeImage("PopsiclePack", root(), Vec2(0), {750, 400});
    auto* grid = pack->AddComponent<GridLayoutGroup>();
    grid->cellSize = {150, 150};
    grid->spacing = {20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;
    grid->childAlignment = TextAnchor::UpperCenter;
    std::vector<RectTransform*> tiles;
    for (int i = 0; i < 6; ++i)
        tiles.push_back(
            RectOf(*MakeImage("tile" + std::to_string(i), &pack->transform(), Vec2(0), Vec2(10))));
    tiles[1]->gameObject()->SetActive(false);  // hidden tiles take no cell
    engine->Tick();
    // Four columns of 150 with 20 between span 660, centred in 750: the first cell starts 45 from the left.
    const Vec2 topLeft = kCentre + Vec2(-375, 200);
    // With tile 1 hidden, tile 2 moves up into the second column, one step of 150 + 20 = 170
    // further right. The 75 is half a cell.
    ExpectNear(tiles[0]->ScreenCenter(), topLeft + Vec2(45 + 75, -75));
    ExpectNear(tiles[2]->ScreenCenter(), topLeft + Vec2(45 + 170 + 75, -75));
    // Tiles 0, 2, 3 and 4 fill the first row, so tile 5 opens the second, 170 lower. A row with
    // one tile still starts in the first column and isn't centred on its own.
    ExpectNear(tiles[5]->ScreenCenter(), topLeft + Vec2(45 + 75, -(170 + 75)));
    // The tiles were made 10 x 10; the grid overrides that with its cell size.
    ExpectNear(tiles[5]->size(), {150, 150});
}

TEST_F(UiTest, WidgetRotatedWithTheWheelIsHitInItsOwnFrame) {
    int clicks = 0;
    GameObject* wheel = MakeImage("wheel", root(), Vec2(0), {10, 10});
    wheel->GetComponent<Image>()->raycastTarget = false;
    MakeButton("prize", &wheel->transform(), {0, 200}, {60, 60}, &clicks);
    wheel->transform().SetLocalEulerAngles({0, 0, 90});  // the prize swings from above to the left
    // The rotation takes (0, 200) to (-200, 0). The prize reaches only 30 to each side, so a tap
    // at the old place hits it only if the wheel's rotation is ignored.
    Tap(kCentre + Vec2(0, 200));
    EXPECT_EQ(clicks, 0);
    Tap(kCentre + Vec2(-200, 0));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

// Toast is made first but belongs to the overlay canvas, so it must be drawn last. Within a canvas
// a parent comes before its children and siblings follow their order.
TEST_F(UiTest, DrawListIsInDrawOrderWithClipsAndFades) {
    Canvas* overlay = MakeCanvas("Overlay", 2);
    MakeImage("Toast", &overlay->transform(), Vec2(0), Vec2(10));
    GameObject* view = MakeImage("Mask", root(), {0, 100}, {200, 100});
    view->AddComponent<Mask>()->showMaskGraphic = false;
    GameObject* tile = MakeImage("tile", &view->transform(), Vec2(0), Vec2(50));
    GameObject* results = MakeImage("ResultPanel", root(), Vec2(0), Vec2(300));
    results->AddComponent<CanvasGroup>()->alpha = 0.5f;
    results->GetComponent<Image>()->color.a = 0.5f;
    MakeImage("continueBtn", &results->transform(), Vec2(0), Vec2(30));
    tile->transform().SetAsFirstSibling();

    std::vector<UIDrawItem> items;
    CanvasWalker::CollectDrawList(items);
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i.graphic->gameObject()->name());
    // The mask's own image is missing because showMaskGraphic is false, yet it still clips its
    // child.
    EXPECT_EQ(names, (std::vector<std::string>{"tile", "ResultPanel", "continueBtn", "Toast"}));
    // The mask is 200 x 100 and centred 100 above the middle, so its clip runs from 50 to 150
    // vertically and from -100 to 100 horizontally.
    EXPECT_NEAR(items[0].clip.min.y, kCentre.y + 50, 1e-3f);
    EXPECT_NEAR(items[0].clip.max.x, kCentre.x + 100, 1e-3f);
    // The panel's own colour alpha multiplies the group's: 0.5 * 0.5 = 0.25. The button below
    // inherits the group's 0.5 but not the alpha of its parent's image.
    EXPECT_NEAR(items[1].alpha, 0.25f, 1e-5f);
    EXPECT_NEAR(items[2].alpha, 0.5f, 1e-5f);
    // rectMax is in the widget's local frame; the affine carries it to the screen, half of 30 to
    // the right of the centre.
    EXPECT_NEAR(items[2].affine.Apply(items[2].rectMax).x, kCentre.x + 15, 1e-3f);
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

TEST_F(UiTest, ButtonStateTintsItsGraphicInTheDrawList) {
    int clicks = 0;
    Button* b = MakeButton("GoUpgradeBtn", root(), Vec2(0), Vec2(200, 100), &clicks);
    // Collects the list anew on each call, so state changes show up without a tick. The button is
    // the only widget drawn, hence item 0; at() throws if nothing was drawn.
    auto tint = [&] {
        std::vector<UIDrawItem> items;
        CanvasWalker::CollectDrawList(items);
        return items.at(0).tint;
    };
    EXPECT_EQ(tint(), Color::White());
    Push(PointerEventKind::TouchDown, kCentre);
    // A press darkens the colour and leaves alpha alone, while a button that isn't interactable
    // fades to half alpha.
    EXPECT_LT(tint().r, 1.0f);
    EXPECT_EQ(tint().a, 1.0f);
    Push(PointerEventKind::TouchUp, kCentre);
    EXPECT_EQ(tint(), Color::White());
    b->interactable = false;
    EXPECT_EQ(tint().a, 0.5f);
}

}  // namespace
}  // namespace df::testing

namespace df::testing {
namespace {

// Holds expected centres for the shown digits only, in child order, with y pointing up.
struct LineCase {
    const char* name;
    bool vertical;
    TextAnchor alignment;
    std::vector<Vec2> centres;  // from the row's centre
};

class LineLayoutTest : public UiTest, public ::testing::WithParamInterface<LineCase> {};

// Three digits 40 x 60 with 5 between them in a 300 x 200 row; the middle one is hidden until placed.
TEST_P(LineLayoutTest, LinesChildrenUpAtTheirOwnSize) {
    const LineCase& c = GetParam();
    GameObject* row = MakeImage("NumberParent", root(), Vec2(0), {300, 200});
    // The conditional needs one common type for both branches, so one is cast to the shared base
    // and the other converts to it.
    LinearLayoutGroup* line = c.vertical
                                  ? static_cast<LinearLayoutGroup*>(row->AddComponent<VerticalLayoutGroup>())
                                  : row->AddComponent<HorizontalLayoutGroup>();
    line->spacing = 5;
    line->childAlignment = c.alignment;
    std::vector<RectTransform*> digits;
    for (int i = 0; i < 4; ++i)
        digits.push_back(RectOf(*MakeImage(std::to_string(i), &row->transform(), Vec2(0), {40, 60})));
    digits[1]->gameObject()->SetActive(false);
    engine->Tick();
    // Index 1 is left out, so the expected centres line up with the digits that take part in the
    // layout.
    const std::vector<RectTransform*> shown{digits[0], digits[2], digits[3]};
    for (std::size_t i = 0; i < shown.size(); ++i)
        ExpectNear(shown[i]->ScreenCenter() - kCentre, c.centres[i]);
}

// A row's centres are 40 + 5 = 45 apart and a column's 60 + 5 = 65. From the top left, the first
// centre is at -150 + 20 = -130 and 100 - 30 = 70. The last argument names each case in the test
// output, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, LineLayoutTest,
    ::testing::Values(
        LineCase{"RowCentred", false, TextAnchor::MiddleCenter, {{-45, 0}, {0, 0}, {45, 0}}},
        LineCase{"RowFromTopLeft", false, TextAnchor::UpperLeft, {{-130, 70}, {-85, 70}, {-40, 70}}},
        LineCase{"RowToTheRight", false, TextAnchor::LowerRight, {{40, -70}, {85, -70}, {130, -70}}},
        LineCase{"ColumnCentred", true, TextAnchor::MiddleCenter, {{0, 65}, {0, 0}, {0, -65}}},
        LineCase{"ColumnFromTop", true, TextAnchor::UpperCenter, {{0, 70}, {0, 5}, {0, -60}}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace df::testing
