/*
 * Checks the polygon that a partly filled image shows, for linear and radial fills from different
 * origins and in both directions. The table calls FillPolygon directly and tests each result by
 * its area and by two sample points. The last test goes through an Image component, which adds the
 * clamping of the amount and the image's own rectangle.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/ImageFill.h"
#include "tests/engine/ui/UiTestKit.h"

namespace df::testing {
namespace {

// A square away from the origin, so a fill that ignores the rectangle's corner shows up.
const Vec2 kMin{-30, 10}, kMax{70, 110};

// Maps a point given in fractions of the rectangle to its coordinates: (0.5, 0.5) becomes (20,
// 60). Values above 1 are allowed and land outside, so (1.5, 0.5) becomes (120, 60).
Vec2 At(Vec2 unit) {
    return kMin + unit * (kMax - kMin);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // A plain int, because each fill method has its own origin enum and the method decides how the
    // number is read.
    int origin;
    float amount;
    bool clockwise;
    float areaFraction;
    Vec2 shown, hidden;  // in 0..1 of the rectangle
};

// Needs no engine or canvas, since FillPolygon works on bare numbers.
class FillTest : public ::testing::TestWithParam<FillCase> {};

// The area alone would also pass a fill that starts from the wrong side, so one point must be
// inside and another outside. With a full area of 100 x 100, HorizontalLeft at 0.3 must cover 3000
// and reach x 0: the point at 0.1 (x -20) is shown, the one at 0.5 (x 20) is not.
TEST_P(FillTest, ShowsThePartNearItsOrigin) {
    const FillCase& c = GetParam();
    const auto poly = FillPolygon(kMin, kMax, c.method, c.origin, c.amount, c.clockwise);
    const float full = (kMax.x - kMin.x) * (kMax.y - kMin.y);
    EXPECT_NEAR(PolygonArea(poly) / full, c.areaFraction, 1e-4f);
    EXPECT_TRUE(FanContains(poly, At(c.shown)));
    EXPECT_FALSE(FanContains(poly, At(c.hidden)));
}

// Readable values for the clockwise column, where a bare true or false would be easy to mix up.
constexpr bool CW = true, CCW = false;
using H = OriginHorizontal;
using V = OriginVertical;
using R90 = Origin90;
using R180 = Origin180;
using R360 = Origin360;
// The origin enums are separate types, so each needs a cast to fit the int column; the macro is
// removed again right after the table.
#define O(x) static_cast<int>(x)

INSTANTIATE_TEST_SUITE_P(
    Origins, FillTest,
    ::testing::Values(
        FillCase{
            "HorizontalLeft", FillMethod::Horizontal, O(H::Left), 0.3f, CW, 0.3f, {0.1f, 0.5f}, {0.5f, 0.5f}},
        FillCase{"HorizontalRight",
                 FillMethod::Horizontal,
                 O(H::Right),
                 0.3f,
                 CW,
                 0.3f,
                 {0.9f, 0.5f},
                 {0.5f, 0.5f}},
        FillCase{"VerticalBottom",
                 FillMethod::Vertical,
                 O(V::Bottom),
                 0.25f,
                 CW,
                 0.25f,
                 {0.5f, 0.1f},
                 {0.5f, 0.5f}},
        FillCase{
            "VerticalTop", FillMethod::Vertical, O(V::Top), 0.25f, CW, 0.25f, {0.5f, 0.9f}, {0.5f, 0.5f}},
        FillCase{"Radial90BottomLeftClockwise",
                 FillMethod::Radial90,
                 O(R90::BottomLeft),
                 0.5f,
                 CW,
                 0.5f,
                 {0.2f, 0.8f},
                 {0.8f, 0.2f}},
        FillCase{"Radial90BottomLeftCounter",
                 FillMethod::Radial90,
                 O(R90::BottomLeft),
                 0.5f,
                 CCW,
                 0.5f,
                 {0.8f, 0.2f},
                 {0.2f, 0.8f}},
        FillCase{"Radial90TopLeft",
                 FillMethod::Radial90,
                 O(R90::TopLeft),
                 0.5f,
                 CW,
                 0.5f,
                 {0.8f, 0.8f},
                 {0.2f, 0.2f}},
        FillCase{"Radial90TopRight",
                 FillMethod::Radial90,
                 O(R90::TopRight),
                 0.5f,
                 CW,
                 0.5f,
                 {0.8f, 0.2f},
                 {0.2f, 0.8f}},
        FillCase{"Radial90BottomRight",
                 FillMethod::Radial90,
                 O(R90::BottomRight),
                 0.5f,
                 CW,
                 0.5f,
                 {0.2f, 0.2f},
                 {0.8f, 0.8f}},
        FillCase{"Radial180Bottom",
                 FillMethod::Radial180,
                 O(R180::Bottom),
                 0.5f,
                 CW,
                 0.5f,
                 {0.2f, 0.5f},
                 {0.8f, 0.5f}},
        FillCase{"Radial180Left",
                 FillMethod::Radial180,
                 O(R180::Left),
                 0.5f,
                 CW,
                 0.5f,
                 {0.5f, 0.8f},
                 {0.5f, 0.2f}},
        FillCase{
            "Radial180Top", FillMethod::Radial180, O(R180::Top), 0.5f, CW, 0.5f, {0.8f, 0.5f}, {0.2f, 0.5f}},
        FillCase{"Radial180RightCounter",
                 FillMethod::Radial180,
                 O(R180::Right),
                 0.5f,
                 CCW,
                 0.5f,
                 {0.5f, 0.8f},
                 {0.5f, 0.2f}},
        FillCase{"Radial360BottomQuarter",
                 FillMethod::Radial360,
                 O(R360::Bottom),
                 0.25f,
                 CW,
                 0.25f,
                 {0.2f, 0.2f},
                 {0.8f, 0.8f}},
        FillCase{"Radial360TopHalf",
                 FillMethod::Radial360,
                 O(R360::Top),
                 0.5f,
                 CW,
                 0.5f,
                 {0.8f, 0.5f},
                 {0.2f, 0.5f}},
        FillCase{"Radial360RightCounter",
                 FillMethod::Radial360,
                 O(R360::Right),
                 0.25f,
                 CCW,
                 0.25f,
                 {0.8f, 0.8f},
                 {0.2f, 0.2f}},
        FillCase{"Radial360LeftThreeQuarters",
                 FillMethod::Radial360,
                 O(R360::Left),
                 0.75f,
                 CW,
                 0.75f,
                 {0.8f, 0.2f},
                 {0.2f, 0.2f}},
        FillCase{
            "Full", FillMethod::Radial360, O(R360::Bottom), 1.0f, CW, 1.0f, {0.01f, 0.99f}, {1.5f, 0.5f}}),
    [](const auto& info) { return info.param.name; });

#undef O

// Zero and negative amounts must give no points at all, not a polygon without area. FillPolygon
// has to handle this itself, as it is called here without Image's clamping.
TEST(FillPolygon, NothingShownAtZeroOrBelow) {
    EXPECT_TRUE(FillPolygon(kMin, kMax, FillMethod::Radial90, 0, 0.0f, true).empty());
    EXPECT_TRUE(FillPolygon(kMin, kMax, FillMethod::Horizontal, 0, -0.5f, true).empty());
}

TEST_F(UiTest, FilledImageRegionIsInItsRectangleAndTheAmountStaysWithinRange) {
    GameObject* go = MakeImage("timeTiao", root(), Vec2(0), Vec2(410, 40));
    Image* img = go->GetComponent<Image>();
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Horizontal;
    img->fillOrigin = static_cast<int>(OriginHorizontal::Right);
    // Out of range on purpose: the stored amount must come back as exactly 1.
    img->SetFillAmount(1.7f);
    EXPECT_EQ(img->fillAmount(), 1.0f);
    img->SetFillAmount(0.25f);
    // The region is in the image's own coordinates, -205..205 across. A quarter filled from the
    // right covers 102.5..205, which is 4100 of 16400, so x 200 is shown and the middle is not.
    const auto region = img->VisibleRegion();
    EXPECT_NEAR(PolygonArea(region), 410 * 40 * 0.25f, 1e-2f);
    EXPECT_TRUE(FanContains(region, {200, 0}));  // the far right end
    EXPECT_FALSE(FanContains(region, {0, 0}));

    img->type = ImageType::Simple;  // not filled: the whole rectangle whatever the amount
    // The fill amount is still 0.25 here, so the full 16400 shows that it is ignored for this
    // type.
    EXPECT_NEAR(PolygonArea(img->VisibleRegion()), 410 * 40, 1e-2f);
}

}  // namespace
}  // namespace df::testing
