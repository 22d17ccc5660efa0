/*
 * Checks the scoring rules of ResultScore directly, without building a panel. An outcome is
 * written into a MemoryStore under the game's own keys, a rule is run on that store, and the
 * returned values or the keys it wrote back are compared. Coin draws come from the global Random,
 * so those tests seed it or check what holds for every draw. The timing and fill titles need no
 * store and are plain tables of input and answer.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/ui/ResultScore.h"

namespace df {
namespace {

// What a finished level leaves in the store. The tables below fill it by position, so a new or
// moved field changes the meaning of every row. For skill and cuiPi zero is the best result, while
// for the other fields zero means nothing was right.
struct Outcome {
    int model = 0, taste = 0, glass = 0, spoon = 0, skill = 0;
    float cuiPi = 0.0f;
};

// Writes all six keys, zeros included. Stars and coins are left alone, so a test that needs them
// sets them itself.
void Write(MemoryStore& store, const Outcome& o) {
    store.SetInt(G::GAME_RESULT_MODEL, o.model);
    store.SetInt(G::Game_RESULT_TASTE, o.taste);
    store.SetInt(G::GAME_RESULT_GLASS, o.glass);
    store.SetInt(G::GAME_RESULT_SPOON, o.spoon);
    store.SetInt(G::GAME_CUI_SKILL, o.skill);
    store.SetFloat(G::GAME_CUR_CUIPI_SCORE, o.cuiPi);
}

// One row of the bar table. The t values are the expected fills and the s values the expected
// stars, both in the order shape, taste, handling. Rows are filled by position.
struct BarCase {
    const char* name;
    TargetFood food;
    std::string tasteOrder;
    int sauceType;
    Outcome outcome;
    float t0, t1, t2;
    bool s0, s1, s2;
    const char* label;
};

class ResultBarsTest : public ::testing::TestWithParam<BarCase> {};

// Runs once per BarCase on a fresh store, so rows cannot affect each other.
TEST_P(ResultBarsTest, TargetsStarsAndLabel) {
    const BarCase& c = GetParam();
    MemoryStore store;
    Write(store, c.outcome);
    LevelData level;
    level.tasteOrder = c.tasteOrder;
    level.sauceType = c.sauceType;
    ResultBars bars = ResultScore::Bars(c.food, &level, store);
    EXPECT_FLOAT_EQ(bars.target[0], c.t0);
    EXPECT_FLOAT_EQ(bars.target[1], c.t1);
    EXPECT_FLOAT_EQ(bars.target[2], c.t2);
    EXPECT_EQ(bars.star[0], c.s0);
    EXPECT_EQ(bars.star[1], c.s1);
    EXPECT_EQ(bars.star[2], c.s2);
    EXPECT_EQ(bars.handlingLabel, c.label);
}

// Traced for PopsicleSauceWrongMould: model 0 gives an empty shape bar, two right out of the three
// in "1,2,3" give 2/3, and a score of 0.25 leaves 1 - 0.25 = 0.75. A sauce type other than zero
// turns the popsicle label from ADEQUACY to DIP. Glass foods get half the shape bar for the glass
// and half for the spoon, and their star needs both. The last argument turns each name into a test
// name, so names must be unique and contain only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    PerFood, ResultBarsTest,
    ::testing::Values(BarCase{"PopsicleAllRight",
                              TargetFood::Popsicle,
                              "1,2",
                              0,
                              {1, 2, 0, 0, 0, 0.0f},
                              1,
                              1,
                              1,
                              true,
                              true,
                              true,
                              "ADEQUACY"},
                      BarCase{"PopsicleSauceWrongMould",
                              TargetFood::Popsicle,
                              "1,2,3",
                              2,
                              {0, 2, 0, 0, 0, 0.25f},
                              0,
                              2.0f / 3.0f,
                              0.75f,
                              false,
                              false,
                              false,
                              "DIP"},
                      BarCase{"PopsicleTinyDipMiss",
                              TargetFood::Popsicle,
                              "4",
                              1,
                              {1, 1, 0, 0, 0, 0.0001f},
                              1,
                              1,
                              0.9999f,
                              true,
                              true,
                              false,
                              "DIP"},
                      // Unclamped: more right tastes than entries still earns the star and a full bar.
                      BarCase{"PopsicleTasteAboveOne",
                              TargetFood::Popsicle,
                              "1,2",
                              0,
                              {1, 3, 0, 0, 0, 0.0f},
                              1,
                              1.5f,
                              1,
                              true,
                              true,
                              true,
                              "ADEQUACY"},
                      BarCase{"TaiyakiDividesByThree",
                              TargetFood::SnapperBake,
                              "",
                              0,
                              {1, 2, 0, 0, 0, 0.5f},
                              1,
                              2.0f / 3.0f,
                              0.5f,
                              true,
                              false,
                              false,
                              "COOKING"},
                      BarCase{"McFlurryGlassNoSpoon",
                              TargetFood::McFlurry,
                              "1,2",
                              0,
                              {0, 2, 1, 0, 0, 0.5f},
                              0.5f,
                              1,
                              1,
                              false,
                              true,
                              true,
                              "SKILL"},
                      BarCase{"McFlurryGlassAndSpoonMissedSkill",
                              TargetFood::McFlurry,
                              "1",
                              0,
                              {0, 0, 1, 1, 1, 0.0f},
                              1,
                              0,
                              0,
                              true,
                              false,
                              false,
                              "SKILL"},
                      // The cone ignores the mould key; its shape bar is the glass and spoon.
                      BarCase{"ConeSpoonOnly",
                              TargetFood::ConeIceCream,
                              "1,2",
                              0,
                              {1, 1, 0, 1, 0, 0.0f},
                              0.5f,
                              0.5f,
                              1,
                              false,
                              false,
                              true,
                              "SKILL"}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a level there is no taste order, so the number of entries to divide by is zero and the
// bar has to be given as plain 0.
TEST(ResultScoreTest, NoTasteOrderGivesEmptyTasteBarNotNaN) {
    MemoryStore store;
    // Two right tastes are stored, so the empty bar below comes from the missing level and not
    // from a score of zero. With no level there is no sauce either, hence ADEQUACY.
    Write(store, {1, 2, 0, 0, 0, 0.0f});
    ResultBars bars = ResultScore::Bars(TargetFood::Popsicle, nullptr, store);
    EXPECT_EQ(bars.target[1], 0.0f);
    EXPECT_FALSE(bars.star[1]);
    EXPECT_EQ(bars.handlingLabel, "ADEQUACY");
}

// Star counts before and after the handling star is judged for one food.
struct StarCase {
    TargetFood food;
    int starsBefore;
    Outcome outcome;
    int starsAfter;
};

TEST(ResultScoreTest, HandlingStarAddedToStoredStars) {
    // The pair of popsicle rows shows that only a score of exactly zero earns the star: 0.0001
    // already loses it. The last row has a flawless score but a missed skill, and the cone gets
    // nothing.
    const StarCase cases[] = {
        {TargetFood::Popsicle, 2, {0, 0, 0, 0, 0, 0.0f}, 3},
        {TargetFood::Popsicle, 2, {0, 0, 0, 0, 0, 0.0001f}, 2},
        {TargetFood::SnapperBake, 1, {0, 0, 0, 0, 0, 0.0f}, 2},
        // The glass foods judge by the skill key; the coating score does not count.
        {TargetFood::McFlurry, 1, {0, 0, 0, 0, 0, 0.5f}, 2},
        {TargetFood::ConeIceCream, 2, {0, 0, 0, 0, 1, 0.0f}, 2},
    };
    for (const auto& c : cases) {
        MemoryStore store;
        Write(store, c.outcome);
        // Set separately because Write does not touch the star key, which AddHandlingStar both
        // reads and updates.
        store.SetInt(G::GAME_RESULT_STAR, c.starsBefore);
        EXPECT_EQ(ResultScore::AddHandlingStar(c.food, store), c.starsAfter) << static_cast<int>(c.food);
        EXPECT_EQ(store.GetInt(G::GAME_RESULT_STAR), c.starsAfter);
    }
}

// No star pays a fixed ten, so the test needs no seed. The multiple applies to that ten as well:
// 10 * 4 = 40.
TEST(ResultScoreTest, NoStarPaysTenAndRewardMultipliesIt) {
    const std::vector<int> range{10, 20};
    EXPECT_EQ(ResultScore::CoinsFor(0, range, nullptr), 10);
    RewardLevel reward;
    reward.multiple = 4;
    EXPECT_EQ(ResultScore::CoinsFor(0, range, &reward), 40);
}

// The upper end of the range is exclusive: a draw is 10 to 19, so three stars pay 30 to 57 and
// never 60.
TEST(ResultScoreTest, ThreeStarsPayOneDrawTimesThree) {
    const std::vector<int> range{10, 20};
    std::set<int> seen;
    // Many seeds are tried so that both ends of the range turn up. A single seed would show only
    // one draw.
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        Random::Seed(seed);
        int coins = ResultScore::CoinsFor(3, range, nullptr);
        ASSERT_GE(coins, 30);
        ASSERT_LE(coins, 57);
        // One draw times three always divides by three, while the sum of three separate draws
        // usually does not.
        ASSERT_EQ(coins % 3, 0) << "three separate draws instead of one";
        seen.insert(coins);
    }
    EXPECT_TRUE(seen.count(30));
    EXPECT_TRUE(seen.count(57));
    EXPECT_FALSE(seen.count(60));
}

// A range that cannot be drawn from still pays. {15, 15} has no room for a draw and pays its own
// value, 15 * 2 = 30; an empty list falls back to ten, 10 * 2 = 20. {0, 1} can only draw 0, which
// is raised to 1.
TEST(ResultScoreTest, BrokenCoinRangeStillPaysAndLogs) {
    LogCapture log;
    EXPECT_EQ(ResultScore::CoinsFor(2, {15, 15}, nullptr), 30);
    EXPECT_EQ(ResultScore::CoinsFor(2, {}, nullptr), 20);
    EXPECT_EQ(ResultScore::CoinsFor(1, {0, 1}, nullptr), 1);  // never 0
    // The capture covers all three calls, so this shows that the setting was reported, not which
    // call reported it.
    EXPECT_TRUE(log.Contains("singleStarGetCoinRange"));
}

TEST(ResultScoreTest, PayCoinsWritesCoinAndRewardId) {
    MemoryStore store;
    store.SetInt(G::GAME_COIN, 100);
    store.SetInt(G::GAME_RESULT_STAR, 0);
    UserControl control;
    control.singleStarGetCoinRange = {10, 20};
    RewardLevel reward;
    reward.id = 7;
    reward.multiple = 3;
    // The flat ten times 3 is returned as the amount paid, and it is added to the stored 100
    // rather than replacing it.
    EXPECT_EQ(ResultScore::PayCoins(control, &reward, store), 30);
    EXPECT_EQ(store.GetInt(G::GAME_COIN), 130);
    EXPECT_EQ(store.GetInt(G::GAME_REWARDLEVEL_ID), 7);

    // A second store with no coin key: the balance counts from zero, so after paying it equals the
    // amount paid.
    MemoryStore plain;
    plain.SetInt(G::GAME_RESULT_STAR, 2);
    Random::Seed(5);
    int paid = ResultScore::PayCoins(control, nullptr, plain);
    EXPECT_EQ(plain.GetInt(G::GAME_COIN), paid);
    // HasKey and not a comparison with zero, because an ordinary level must leave the reward id
    // unwritten.
    EXPECT_FALSE(plain.HasKey(G::GAME_REWARDLEVEL_ID));
}

// The first argument is the level number. Level 1 has only 4 configured and is raised to ten, and
// from level 3 on the count stays at threeStarNum, as level 17 shows.
TEST(ResultScoreTest, FlyCoinCountByLevelNumberAtLeastTen) {
    UserControl control;
    control.zeroStarNum = 12;
    control.oneStarNum = 4;
    control.twoStarNum = 20;
    control.threeStarNum = 30;
    EXPECT_EQ(ResultScore::FlyCoinCount(0, control), 12);
    EXPECT_EQ(ResultScore::FlyCoinCount(1, control), 10);
    EXPECT_EQ(ResultScore::FlyCoinCount(2, control), 20);
    EXPECT_EQ(ResultScore::FlyCoinCount(3, control), 30);
    EXPECT_EQ(ResultScore::FlyCoinCount(17, control), 30);
}

TEST(ResultScoreTest, TimingTitles) {
    // F = 1, P = 2, B = 3, X = 4.
    struct Case {
        TargetFood food;
        float value;
        CelebrationType type;
    };
    // For popsicle and the glass foods the stretch from F up to but not including P is Good, P
    // through B is Perfect, and past B is Good again; a value before F also counts as Perfect. The
    // taiyaki differs: 1.5 is Good and 3.5 Perfect, but a value before F or exactly on P or X
    // fails.
    const Case cases[] = {
        {TargetFood::Popsicle, 0.5f, CelebrationType::Perfect},
        {TargetFood::Popsicle, 1.0f, CelebrationType::Good},
        {TargetFood::Popsicle, 1.9f, CelebrationType::Good},
        {TargetFood::Popsicle, 2.0f, CelebrationType::Perfect},
        {TargetFood::Popsicle, 3.0f, CelebrationType::Perfect},
        {TargetFood::McFlurry, 3.1f, CelebrationType::Good},
        {TargetFood::ConeIceCream, 2.5f, CelebrationType::Perfect},
        {TargetFood::SnapperBake, 0.5f, CelebrationType::Fail},
        {TargetFood::SnapperBake, 1.5f, CelebrationType::Good},
        {TargetFood::SnapperBake, 2.0f, CelebrationType::Fail},
        {TargetFood::SnapperBake, 3.5f, CelebrationType::Perfect},
        {TargetFood::SnapperBake, 4.0f, CelebrationType::Fail},
    };
    // The marks are passed as F, P, B, X, in rising order. The message names the food and value,
    // since all rows share this one check.
    for (const auto& c : cases)
        EXPECT_EQ(ResultScore::ByTiming(c.food, c.value, 1, 2, 3, 4), c.type)
            << static_cast<int>(c.food) << " at " << c.value;
}

// Perfect is 85 or 86, Great runs from 87 to 94, and the values tested outside those are Good.
TEST(ResultScoreTest, FillTitlesAndPercent) {
    struct Case {
        int value;
        CelebrationType type;
        int percent;
    };
    // Outside Perfect the percent is 185 minus the value: 185 - 87 = 98 and 185 - 100 = 85. The
    // same sum gives 101 for 84, so it is not capped at 100. Perfect carries -1 in place of a
    // percent.
    const Case cases[] = {{85, CelebrationType::Perfect, -1}, {86, CelebrationType::Perfect, -1},
                          {87, CelebrationType::Great, 98},   {94, CelebrationType::Great, 91},
                          {95, CelebrationType::Good, 90},    {100, CelebrationType::Good, 85},
                          {84, CelebrationType::Good, 101}};
    for (const auto& c : cases) {
        PourCelebration got = ResultScore::ByFill(c.value);
        EXPECT_EQ(got.type, c.type) << c.value;
        EXPECT_EQ(got.percent, c.percent) << c.value;
    }
}

}  // namespace
}  // namespace df
