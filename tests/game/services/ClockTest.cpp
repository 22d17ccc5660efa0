/*
 * Checks the tick arithmetic behind dates: civil dates and text turned into ticks, a replaceable
 * current time, and the signed decimal text that BinaryDate uses for ticks. The first test pins
 * TicksFromCivil to literal numbers, and the later date tests lean on that function for their
 * expected values. The clock's source is static state shared by the whole process, so the test
 * that changes it resets it at both ends.
 */
#include <gtest/gtest.h>

#include "game/services/BinaryDate.h"
#include "game/services/Clock.h"

namespace df {
namespace {

TEST(Clock, CountsTicksFromTheFirstDayOfYearOne) {
    EXPECT_EQ(Clock::TicksFromCivil(1, 1, 1), 0);
    EXPECT_EQ(Clock::TicksFromCivil(2000, 1, 1), 630822816000000000);
    // February 28 to March 1 spans two days in leap year 2024 but one in 2023.
    EXPECT_EQ(Clock::TicksFromCivil(2024, 3, 1) - Clock::TicksFromCivil(2024, 2, 28),
              2 * Clock::kTicksPerDay);
    EXPECT_EQ(Clock::TicksFromCivil(2023, 3, 1) - Clock::TicksFromCivil(2023, 2, 28), Clock::kTicksPerDay);
}

TEST(Clock, ParsesTheNowOption) {
    EXPECT_EQ(Clock::Parse("2026-12-23"), Clock::TicksFromCivil(2026, 12, 23));
    EXPECT_EQ(Clock::Parse("2026-12-23T10:54:07"), Clock::TicksFromCivil(2026, 12, 23, 10, 54, 7));
    EXPECT_EQ(Clock::Parse("2024-02-29 23:59:59"), Clock::TicksFromCivil(2024, 2, 29, 23, 59, 59));
    // Out-of-range fields such as hour 24 are refused rather than carried over, and so are
    // unpadded fields, missing seconds and year 0.
    for (const char* bad : {"", "tomorrow", "2026-13-01", "2023-02-29", "2026-12-23T24:00:00", "2026-1-2",
                            "2026-12-23T10:54", "0000-01-01", "2026-12-23X10:54:07"})
        EXPECT_FALSE(Clock::Parse(bad)) << bad;
}

TEST(Clock, IsFixedUnlessASourceIsInstalled) {
    Clock::Reset();
    EXPECT_EQ(Clock::Now(), Clock::HeadlessNow());
    Clock::SetFixed(42);
    EXPECT_EQ(Clock::Now(), 42);
    std::int64_t t = 100;
    // The lambda borrows the local t, so Reset must drop it before the test returns. Reading 110
    // and then 120 shows that each Now calls the source once.
    Clock::SetSource([&] { return t += 10; });
    EXPECT_EQ(Clock::Now(), 110);
    EXPECT_EQ(Clock::Now(), 120);
    Clock::Reset();
    EXPECT_EQ(Clock::Now(), Clock::HeadlessNow());
}

TEST(BinaryDate, MarksTheTimeLocalInTheTopBitsAndReadsItBack) {
    const std::int64_t ticks = Clock::TicksFromCivil(2000, 1, 1);
    EXPECT_EQ(BinaryDate::ToText(0), "-9223372036854775808");
    // The mark sets the sign bit: -9223372036854775808 + 630822816000000000 =
    // -8592549220854775808.
    EXPECT_EQ(BinaryDate::ToText(ticks), "-8592549220854775808");
    EXPECT_EQ(BinaryDate::TicksOf(BinaryDate::ToText(ticks)), ticks);
    // A value written without the mark reads the same.
    EXPECT_EQ(BinaryDate::TicksOf("630822816000000000"), ticks);
    for (const char* bad : {"", "12ab", "99999999999999999999", " 1", "1.5"})
        EXPECT_FALSE(BinaryDate::TicksOf(bad)) << bad;
}

TEST(BinaryDate, CountsOnlyWholeDays) {
    const std::int64_t start = Clock::TicksFromCivil(2026, 3, 1, 20, 0, 0);
    struct Case {
        std::int64_t end;
        std::int64_t days;
    };
    // Elapsed time counts, not calendar dates: 23:59:59 gives 0 although the date changed, and two
    // and a half days give 2.
    for (Case c : {Case{Clock::TicksFromCivil(2026, 3, 2, 19, 59, 59), 0},
                   Case{Clock::TicksFromCivil(2026, 3, 2, 20, 0, 0), 1},
                   Case{Clock::TicksFromCivil(2026, 3, 4, 8, 0, 0), 2},
                   Case{Clock::TicksFromCivil(2026, 2, 27, 20, 0, 0), -2}})
        EXPECT_EQ(BinaryDate::WholeDaysBetween(start, c.end), c.days);
}

}  // namespace
}  // namespace df
