// The cup lines' numbers: which pieces stay, the stirring bar's pictures, the arrow's band and the
// spoon's place on the rim.

#include <gtest/gtest.h>

#include "game/foods/McFlurryRules.h"

namespace df {
namespace {

namespace R = McFlurryRules;

// The limit itself is kept: 0.2 stays and 0.25 goes, on both sides. The distance is taken from the
// given centre, so 1.24 against 1.5 is 0.26 off and goes.
TEST(McFlurryRulesTest, PiecesWithinTwoTenthsOfTheCentreStay) {
    struct Case {
        float pieceX, centreX;
        bool kept;
    };
    // The 1.7 against 1.5 case is sensitive to rounding: 1.7f - 1.5f comes out a little above
    // 0.2f, while 1.5f + 0.2f rounds to 1.7f. Rewriting the comparison can therefore drop a piece
    // that lies on the limit.
    for (const Case& c : {Case{0.2f, 0.0f, true}, Case{-0.2f, 0.0f, true}, Case{0.25f, 0.0f, false},
                          Case{-0.25f, 0.0f, false}, Case{1.7f, 1.5f, true}, Case{1.24f, 1.5f, false},
                          Case{0.0f, 0.0f, true}}) {
        EXPECT_EQ(R::KeepsTopping(c.pieceX, c.centreX), c.kept) << c.pieceX << " against " << c.centreX;
    }
}

TEST(McFlurryRulesTest, StirringBarPicturesChangeAtOneAndTwoThirds) {
    struct Case {
        float t;
        int image0, image1, image2;
    };
    // Each mark belongs to the step below it: at exactly 1/3 and 2/3 nothing has changed yet, and
    // the third image needs t above 1. Images already changed keep their number.
    for (const Case& c : {Case{0.0f, 0, 0, 0}, Case{1.0f / 3.0f, 0, 0, 0}, Case{0.34f, 1, 0, 0},
                          Case{2.0f / 3.0f, 1, 0, 0}, Case{0.67f, 1, 2, 0}, Case{1.0f, 1, 2, 0},
                          Case{1.01f, 1, 2, 3}}) {
        EXPECT_EQ(R::ChurnImageSprite(0, c.t), c.image0) << c.t;
        EXPECT_EQ(R::ChurnImageSprite(1, c.t), c.image1) << c.t;
        EXPECT_EQ(R::ChurnImageSprite(2, c.t), c.image2) << c.t;
    }
}

TEST(McFlurryRulesTest, TheGoodBandLeavesOutBothMarks) {
    // The travel of 324 from -162 to 162 maps evenly to 0..1, so 0 gives 162 / 324 = 0.5.
    EXPECT_FLOAT_EQ(R::ArrowPercent(-162), 0.0f);
    EXPECT_FLOAT_EQ(R::ArrowPercent(162), 1.0f);
    EXPECT_FLOAT_EQ(R::ArrowPercent(0), 0.5f);
    EXPECT_FALSE(R::InGoodBand(0.4f, 0.4f, 0.85f));
    EXPECT_FALSE(R::InGoodBand(0.85f, 0.4f, 0.85f));
    EXPECT_TRUE(R::InGoodBand(0.41f, 0.4f, 0.85f));
    EXPECT_TRUE(R::InGoodBand(0.84f, 0.4f, 0.85f));
    EXPECT_FALSE(R::InGoodBand(0.1f, 0.4f, 0.85f));
    EXPECT_FALSE(R::InGoodBand(1.0f, 0.4f, 0.85f));
}

TEST(McFlurryRulesTest, RimPointsAreTheTopRingOfOneHalfLargestXFirst) {
    const std::vector<Vec3> vertices = {
        {0.5f, 1.0f, 0.0f},   {0.0f, 1.0f, 0.5f},   {-0.5f, 1.0f, 0.0f}, {0.0f, 1.0f, -0.5f},
        {0.3f, 0.995f, -0.4f}, {0.3f, 0.5f, -0.4f},  // below the ring
        {0.35f, 1.0f, 0.1f},  {0.5f, 0.998f, -0.2f},  // z 0.1 still counts; equal x keeps mesh order
    };
    // Of the eight vertices, (0, 1, 0.5) drops out by its z and (0.3, 0.5, -0.4) by its height,
    // which leaves six.
    const auto front = R::RimPoints(vertices);
    ASSERT_EQ(front.size(), 6u);
    EXPECT_EQ(front[0], Vec3(0.5f, 1.0f, 0.0f));
    EXPECT_EQ(front[1], Vec3(0.5f, 0.998f, -0.2f));
    EXPECT_EQ(front[2], Vec3(0.35f, 1.0f, 0.1f));
    EXPECT_EQ(front[3], Vec3(0.3f, 0.995f, -0.4f));
    EXPECT_EQ(front[5], Vec3(-0.5f, 1.0f, 0.0f));
    // The other half is stricter: points at z 0 or 0.1 are out and the three with negative z
    // remain, in the same order by x.
    const auto back = R::RimPoints(vertices, true);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0], Vec3(0.5f, 0.998f, -0.2f));
    EXPECT_EQ(back[1], Vec3(0.3f, 0.995f, -0.4f));
    EXPECT_EQ(back[2], Vec3(0.0f, 1.0f, -0.5f));
    // A cup whose rim lies below 0 still measures from 0.
    EXPECT_TRUE(R::RimPoints({{0.2f, -0.5f, 0.0f}}).empty());
}

// The index is the whole part of count times percent: 4 * 0.999 = 3.996 gives 3. At 1 it would be
// 4, one past the end, and -0.04 cut towards zero would pass for 0, so both ends need their own
// check.
TEST(McFlurryRulesTest, ThePercentPicksOnePointAndNoneAtTheRightEnd) {
    EXPECT_EQ(R::RimPointIndex(4, 0.0f), 0);
    EXPECT_EQ(R::RimPointIndex(4, 0.25f), 1);
    EXPECT_EQ(R::RimPointIndex(4, 0.999f), 3);
    EXPECT_EQ(R::RimPointIndex(4, 1.0f), std::nullopt);
    EXPECT_EQ(R::RimPointIndex(4, -0.01f), std::nullopt);
    EXPECT_EQ(R::RimPointIndex(0, 0.5f), std::nullopt);
}

// Height plays no part, as (1, 5, 0) gives 0, and the sign of z is lost.
TEST(McFlurryRulesTest, SpoonTurnIsTheUnsignedAngleFromX) {
    EXPECT_NEAR(R::SpoonYaw({1, 5, 0}), 0.0f, 1e-4f);
    EXPECT_NEAR(R::SpoonYaw({0, 0, -1}), 90.0f, 1e-4f);
    EXPECT_NEAR(R::SpoonYaw({0, 0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(R::SpoonYaw({-1, 0, -1}), 135.0f, 1e-4f);
}

TEST(McFlurryRulesTest, StirringGrowsTheMcFlurryToFullSizeInThreeSeconds) {
    const Vec3 start(0.75f, 0.5f, 0.75f);
    EXPECT_EQ(R::StirredScale(start, 0), start);
    // Half the time covers half of what is missing on each axis: 0.75 + 0.25 / 2 = 0.875 and 0.5 +
    // 0.5 / 2 = 0.75.
    EXPECT_EQ(R::StirredScale(start, 1.5f), Vec3(0.875f, 0.75f, 0.875f));
    EXPECT_EQ(R::StirredScale(start, 3), Vec3(1));
    EXPECT_EQ(R::StirredScale(start, 7), Vec3(1));
}

TEST(McFlurryRulesTest, ModelNumbersComeFromTheNameLessItsWord) {
    EXPECT_EQ(R::NumberAfter("Seasoning3", "Seasoning"), 3);
    EXPECT_EQ(R::NumberAfter("glass12", "glass"), 12);
    // No number comes back when the word is absent, nor, as below, when nothing follows it.
    EXPECT_EQ(R::NumberAfter("Sprinkles", "Seasoning"), std::nullopt);
    EXPECT_EQ(R::NumberAfter("glass", "glass"), std::nullopt);
    EXPECT_EQ(R::BaseName("2(Clone)"), "2");
    EXPECT_EQ(R::BaseName("Bottle"), "Bottle");
}

}  // namespace
}  // namespace df
