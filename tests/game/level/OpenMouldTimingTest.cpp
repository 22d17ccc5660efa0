/*
 * Checks how ChooseOpenMouldTiming fills an OpenMouldTiming, either from a level's own timer and
 * marks or from ranges in the game data. The fixture registers a small JSON text as a resource and
 * loads it into its own DataCenter, which the tests pass in with a LevelData they fill by hand.
 * Values taken from the level are compared exactly, while drawn ones are only held to their range.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/store/MemoryStore.h"
#include "game/data/DataCenter.h"
#include "game/level/OpenMouldTiming.h"

namespace df {
namespace {

// The drawn timer (6 to 8) and front mark (0.2 to 0.3) stay clear of the 5 and 0.4 the level cases
// use, so a drawn value cannot pass for a level's own.
constexpr const char* kData = R"({
  "snapperBakeMouldLimits": [{"id": 2, "openMouldFrontGoodValue": 0.5, "openMouldPerfectValue": 0.7,
                              "openMouldFailValue": 0.9}],
  "userControl": {"globalRandomOpenMouldMaxTime": [6, 8],
                  "globalRandomOpenMouldFrontGoodValue": [0.2, 0.3],
                  "globalRandomOpenMouldPerfectValue": [0.5, 0.6],
                  "globalRandomOpenMouldBackGoodValue": [0.7, 0.8],
                  "globalRandomOpenMouldEndBakeGoodValue": [0.85, 0.9]}
})";

class OpenMouldTimingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        // The text has to be registered before Load, which reads it.
        Resources::AddText("data/game_data", kData);
        ASSERT_TRUE(dc.Load());
        Random::Seed(11);
    }
    // Resources outlive the fixture, so the text is removed before another test can find it.
    void TearDown() override { Resources::Clear(); }
    DataCenter dc;
    DataError error;
};

TEST_F(OpenMouldTimingTest, TheLevelsOwnMarksOrDrawnOnes) {
    struct Case {
        TargetFood food;
        float maxTimer;
        std::vector<float> limit;
        bool drawn;
    };
    // The foods differ on a zero timer: the popsicle then draws even though it has marks, while
    // the cone keeps its marks and the zero, and draws only when the marks are missing.
    const Case cases[] = {
        {TargetFood::Popsicle, 5, {0.4f, 0.6f, 0.8f}, false},
        {TargetFood::Popsicle, 0, {0.4f, 0.6f, 0.8f}, true},  // a zero timer draws everything
        {TargetFood::McFlurry, 5, {0.4f, 0.6f, 0.8f, 0.95f}, false},
        {TargetFood::ConeIceCream, 5, {}, true},  // the cone draws when its marks are missing
        {TargetFood::ConeIceCream, 0, {0.4f, 0.6f, 0.8f, 0.95f}, false},
    };
    for (const Case& c : cases) {
        LevelData level;
        level.openMouldMaxTimer = c.maxTimer;
        level.openMouldLimit = c.limit;
        // A fresh result for each case, so no value left by the previous food can satisfy a check.
        OpenMouldTiming t;
        ASSERT_TRUE(ChooseOpenMouldTiming(dc, c.food, level, t, &error));
        if (c.drawn) {
            EXPECT_GE(t.openMouldMaxTimer, 6);
            EXPECT_LE(t.openMouldMaxTimer, 8);
            EXPECT_GE(t.openMouldFrontGoodValue, 0.2f);
            EXPECT_LE(t.openMouldFrontGoodValue, 0.3f);
            EXPECT_GE(t.openMouldBackGoodValue, 0.7f);
            EXPECT_LE(t.openMouldBackGoodValue, 0.8f);
        } else {
            EXPECT_EQ(t.openMouldMaxTimer, c.maxTimer);
            EXPECT_EQ(t.openMouldFrontGoodValue, c.limit[0]);
            EXPECT_EQ(t.openMouldPerfectValue, c.limit[1]);
            EXPECT_EQ(t.openMouldBackGoodValue, c.limit[2]);
        }
        if (c.food == TargetFood::Popsicle) {
            EXPECT_EQ(t.openMouldEndBackGoodValue, 0) << "three marks only";
        }
    }
}

TEST_F(OpenMouldTimingTest, TheTaiyakiAlwaysReadsItsBakeLimitsAndMayDrawOnlyItsTimer) {
    LevelData level;
    level.openMouldMaxTimer = 0;
    // For this food the first entry is the id of a bake limit row, not a mark. It is cut to a
    // whole number, not rounded: 2.7 gives row 2.
    level.openMouldLimit = {2.7f};
    OpenMouldTiming t;
    ASSERT_TRUE(ChooseOpenMouldTiming(dc, TargetFood::SnapperBake, level, t, &error));
    EXPECT_EQ(t.bakeLimitId, 2);
    EXPECT_GE(t.openMouldMaxTimer, 6);
    EXPECT_FLOAT_EQ(t.openMouldFrontGoodValue, 0.5f);
    EXPECT_FLOAT_EQ(t.openMouldPerfectValue, 0.7f);
    EXPECT_FLOAT_EQ(t.openMouldFailValue, 0.9f);

    // No row has id 5, so the choice must fail and the error must name the table that was
    // searched.
    level.openMouldLimit = {5};
    EXPECT_FALSE(ChooseOpenMouldTiming(dc, TargetFood::SnapperBake, level, t, &error));
    EXPECT_NE(error.message.find("snapperBakeMouldLimits"), std::string::npos) << error.message;
}

}  // namespace
}  // namespace df
