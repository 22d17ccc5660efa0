// Which frames of a played run a look sheet shows.

#include <gtest/gtest.h>

#include <cmath>

#include "content/session/SheetMoments.h"

namespace df::test {
namespace {

constexpr double kTick = 1.0 / 60.0;

bool OnTick(double t) {
    return std::fabs(t / kTick - std::round(t / kTick)) < 1e-6;
}

// Two levels as the headless runner traces them: a phase of one tick, a long result, the time between.
// Times on ticks, as a session's trace has them.
const std::vector<PhaseChange> kTrace = {
    {0 * kTick, ""},
    {2 * kTick, "GamePhase_Prepare"},
    {242 * kTick, "GamePhase_StartOpenMould"},
    {243 * kTick, "GamePhase_ChooseModel"},
    {364 * kTick, "GamePhase_FinishOpenMould"},
    {1168 * kTick, ""},
    {1169 * kTick, "GamePhase_Prepare"},
};
constexpr double kEnd = 1200 * kTick;

TEST(SheetMoments, EveryPhaseStartsWithItsFirstFrameAndLongOnesAreSpreadOut) {
    const auto moments = PickSheetMoments(kTrace, kEnd);
    ASSERT_FALSE(moments.empty());
    for (std::size_t i = 0; i < moments.size(); ++i) {
        EXPECT_TRUE(OnTick(moments[i].time)) << moments[i].time;
        EXPECT_LT(moments[i].time, kEnd);
        if (i) {
            EXPECT_GT(moments[i].time, moments[i - 1].time + kTick / 2);
        }
    }
    // Nothing is drawn before the first tick; every other phase gets its first frame.
    EXPECT_GE(moments.front().time, kTick - 1e-9);
    for (std::size_t p = 1; p < kTrace.size(); ++p) {
        int starts = 0, inside = 0;
        double last = kTrace[p].time;
        for (const SheetMoment& m : moments) {
            const double to = p + 1 < kTrace.size() ? kTrace[p + 1].time : kEnd;
            if (m.time < kTrace[p].time - 1e-6 || m.time >= to - 1e-6) continue;
            EXPECT_EQ(m.phase, kTrace[p].phase);
            if (m.kind == MomentKind::PhaseStart) {
                ++starts;
                EXPECT_NEAR(m.time, kTrace[p].time, kTick);
            } else {
                ++inside;
                // No gap on the sheet longer than two steps.
                EXPECT_LT(m.time - last, 3.0);
                last = m.time;
            }
        }
        EXPECT_EQ(starts, 1) << kTrace[p].phase << " at " << kTrace[p].time;
        if (kTrace[p].phase == "GamePhase_StartOpenMould") {
            EXPECT_EQ(inside, 0);  // one tick long
        }
        if (kTrace[p].phase == "GamePhase_FinishOpenMould") {
            EXPECT_GE(inside, 7);  // 13.4 s of screens
        }
    }
}

TEST(SheetMoments, LevelsAreCountedFromTheTimeBetweenThem) {
    const auto moments = PickSheetMoments(kTrace, kEnd);
    for (const SheetMoment& m : moments) {
        const int expected = m.time < 2 * kTick ? 0 : m.time < 1169 * kTick ? 1 : 2;
        EXPECT_EQ(m.level, expected) << m.time << " " << m.phase;
    }
}

TEST(SheetMoments, AScreenChangeShowsItsFirstFrameAndItsGrowingInButNoDoubles) {
    // A panel opens mid-result, another on the tick the next level starts, one after the run.
    const auto moments = PickSheetMoments(kTrace, kEnd, {600 * kTick, 1169 * kTick, 1500 * kTick});
    auto at = [&](double t) {
        for (const SheetMoment& m : moments)
            if (std::fabs(m.time - t) < kTick / 2) return &m;
        return static_cast<const SheetMoment*>(nullptr);
    };
    ASSERT_TRUE(at(10.0));
    EXPECT_EQ(at(10.0)->kind, MomentKind::ScreenChange);
    ASSERT_TRUE(at(10.25));
    EXPECT_EQ(at(10.25)->phase, "GamePhase_FinishOpenMould");
    // The level's first frame is shown once, as the start of its phase.
    ASSERT_TRUE(at(1169 * kTick));
    EXPECT_EQ(at(1169 * kTick)->kind, MomentKind::PhaseStart);
    EXPECT_TRUE(at(1184 * kTick));
    EXPECT_FALSE(at(25.0));
    for (std::size_t i = 1; i < moments.size(); ++i) EXPECT_GT(moments[i].time, moments[i - 1].time + kTick / 2);
}

}  // namespace
}  // namespace df::test
