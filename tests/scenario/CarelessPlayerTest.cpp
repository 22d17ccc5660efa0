// However carelessly the built-in player plays, the level ends: every combination of its careless
// options, on levels with toppings and with the dip, through the real input path.

#include <string>

#include "game/data/G.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

enum Careless : int {
    kWrongMould = 1,
    kSameTaste = 2,
    kEarlyRelease = 4,
    kOverPour = 8,
    kFreezeToLimit = 16,
    kDeepDip = 32,
    kAllCareless = 64,
};

AutoPlayOptions CarelessOptions(int mask) {
    AutoPlayOptions o;
    o.wrongMould = mask & kWrongMould;
    o.sameTaste = mask & kSameTaste;
    o.earlyRelease = mask & kEarlyRelease;
    o.overPour = mask & kOverPour;
    o.freezeToLimit = mask & kFreezeToLimit;
    o.deepDip = mask & kDeepDip;
    return o;
}

class CarelessPlayer : public ScenarioTest {
  protected:
    // Plays one level from global level `level`; true when the player went on to the next level.
    bool PlaysThrough(int level, std::uint32_t seed, const AutoPlayOptions& options) {
        SessionOptions session;
        session.seed = seed;
        Begin(session);
        store().SetInt(G::GAME_LEVEL, level);
        std::vector<LevelReport> reports;
        if (Autoplay(options, &reports) != AutoPlayer::Status::Done) return false;
        return reports.size() == 1 && reports[0].level == level;
    }
};

// The combination that stuck in the dip, on the seeds that showed it.
TEST_F(CarelessPlayer, AWrongMouldFrozenToTheLimitThenDippedDeepEndsItsLevel) {
    for (std::uint32_t seed : {1u, 2u, 3u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        EXPECT_TRUE(PlaysThrough(1, seed, CarelessOptions(kWrongMould | kFreezeToLimit | kDeepDip)))
            << failure;
    }
}

class EveryCarelessCombination : public CarelessPlayer, public ::testing::WithParamInterface<int> {};

// Each combination on one of a topping level (4), a dip level (5) and a level with both (13), with a
// seed and a scatter time that change with it.
TEST_P(EveryCarelessCombination, EndsItsLevel) {
    const int mask = GetParam();
    const int levels[] = {4, 5, 13};
    const std::uint32_t seeds[] = {1, 2, 3, 5};
    AutoPlayOptions options = CarelessOptions(mask);
    options.scatterSeconds = ((mask >> 1) + (mask >> 4)) % 2 == 0 ? 0.5f : 0.0f;
    EXPECT_TRUE(PlaysThrough(levels[mask % 3], seeds[(mask / 3) % 4], options)) << failure;
}

INSTANTIATE_TEST_SUITE_P(Masks, EveryCarelessCombination,
                         ::testing::Range(0, static_cast<int>(kAllCareless)));

}  // namespace
}  // namespace df::testing
