/*
 * Fills a level's release timer and marks from its record or from the game-wide random ranges. The
 * timer is settled first, by a test that depends on the food. A taiyaki then takes its marks from
 * a bake-limit record and returns early, while the other foods fill theirs one by one from the
 * level's list or the ranges.
 */
#include "game/level/OpenMouldTiming.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/DataCenter.h"

namespace df {
namespace {

// Both ends of a [min, max] pair included; a pair that is missing gives 0 with a log line.
float Draw(const std::vector<float>& range, const char* name) {
    if (range.size() < 2) {
        Log::Error("userControl.", name, " needs [min, max]; using 0");
        return 0;
    }
    return Random::Range(range[0], range[1]);
}

}  // namespace

bool ChooseOpenMouldTiming(DataCenter& dc, TargetFood food, const LevelData& level, OpenMouldTiming& out,
                           DataError* error) {
    const UserControl& uc = dc.gd->userControl;
    out = OpenMouldTiming{};
    const auto& limit = level.openMouldLimit;
    // A cone counts as drawn when its mark list is empty, the other foods when their timer is 0. A
    // popsicle with timer 0 therefore has its marks drawn too, even if its record lists some.
    const bool drawn = food == TargetFood::ConeIceCream ? limit.empty() : level.openMouldMaxTimer == 0;
    out.openMouldMaxTimer = drawn ? Draw(uc.globalRandomOpenMouldMaxTime, "globalRandomOpenMouldMaxTime")
                                  : level.openMouldMaxTimer;

    if (food == TargetFood::SnapperBake) {
        // The taiyaki always reads its bake limits; only its timer may be drawn.
        out.bakeLimitId = limit.empty() ? 0 : static_cast<int>(limit[0]);
        // An empty list still looks up record 0, and a failed lookup returns with the timer and
        // bakeLimitId already set in out.
        const SnapperBakeMouldLimit* bake = dc.Require(
            dc.gd->snapperBakeMouldLimitsDict, out.bakeLimitId, "snapperBakeMouldLimits",
            std::to_string(out.bakeLimitId),
            ToString(food) + std::string(" level ") + std::to_string(level.id) + " openMouldLimit", error);
        if (!bake) return false;
        out.openMouldFrontGoodValue = bake->openMouldFrontGoodValue;
        out.openMouldPerfectValue = bake->openMouldPerfectValue;
        out.openMouldFailValue = bake->openMouldFailValue;
        return true;
    }

    const std::size_t marks = food == TargetFood::Popsicle ? 3 : 4;
    // The three arrays run in parallel: index i pairs a mark with its range and its log name, so
    // their order must match that of openMouldLimit.
    float* targets[] = {&out.openMouldFrontGoodValue, &out.openMouldPerfectValue, &out.openMouldBackGoodValue,
                        &out.openMouldEndBackGoodValue};
    const std::vector<float>* ranges[] = {
        &uc.globalRandomOpenMouldFrontGoodValue, &uc.globalRandomOpenMouldPerfectValue,
        &uc.globalRandomOpenMouldBackGoodValue, &uc.globalRandomOpenMouldEndBakeGoodValue};
    const char* names[] = {"globalRandomOpenMouldFrontGoodValue", "globalRandomOpenMouldPerfectValue",
                           "globalRandomOpenMouldBackGoodValue", "globalRandomOpenMouldEndBakeGoodValue"};
    if (!drawn && limit.size() < marks)
        Log::Warning(ToString(food), " level ", level.id, " openMouldLimit has ", limit.size(), " marks of ",
                     marks, "; drawing the rest");
    // A short list is topped up: a popsicle with a set timer and marks {0.4, 0.6} keeps those two
    // and draws only the third, the back-good mark.
    for (std::size_t i = 0; i < marks; ++i)
        *targets[i] = (!drawn && i < limit.size()) ? limit[i] : Draw(*ranges[i], names[i]);
    return true;
}

}  // namespace df
