/*
 * Converts calendar dates to ticks and supplies the current time from a replaceable source. Parse
 * checks a text and hands its parts to TicksFromCivil, which does no range checks itself. Now
 * calls the function stored in Current, or uses HeadlessNow while none is stored; SetFixed,
 * SetSource and Reset all change that one shared slot.
 */
#include "game/services/Clock.h"

#include <charconv>

namespace df {
namespace {

// Days since 1970-01-01 of a Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day last: 29
    // February 2024 becomes day 365 of the year starting in March 2023.
    y -= m <= 2;
    // Subtracting 399 rounds negative years down, so yoe stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: 1 March gives 0 and 1 April gives 31.
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// A fixed-width unsigned field at text[pos, pos + width).
std::optional<int> Field(std::string_view text, std::size_t pos, std::size_t width) {
    if (pos + width > text.size()) return std::nullopt;
    int value = 0;
    const char* first = text.data() + pos;
    // Digits are checked first because from_chars would stop at the x in "1x" and still return 1.
    for (std::size_t i = 0; i < width; ++i)
        if (first[i] < '0' || first[i] > '9') return std::nullopt;
    std::from_chars(first, first + width, value);
    return value;
}

}  // namespace

std::int64_t Clock::TicksFromCivil(int year, int month, int day, int hour, int minute, int second) {
    // Subtracting the day number of 1 January of year 1 makes that date tick 0.
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) -
                              DaysFromCivil(1, 1, 1);
    const std::int64_t seconds = static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
    return days * kTicksPerDay + seconds * kTicksPerSecond;
}

std::optional<std::int64_t> Clock::Parse(std::string_view text) {
    // The length check comes first, so the fixed positions read below are inside the text.
    if (text.size() != 10 && text.size() != 19) return std::nullopt;
    auto year = Field(text, 0, 4), month = Field(text, 5, 2), day = Field(text, 8, 2);
    if (text[4] != '-' || text[7] != '-' || !year || !month || !day) return std::nullopt;
    // The month is tested before DaysInMonth uses it as a table index.
    if (*year < 1 || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month))
        return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (text.size() == 19) {
        auto h = Field(text, 11, 2), mi = Field(text, 14, 2), s = Field(text, 17, 2);
        if ((text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':' || !h || !mi || !s)
            return std::nullopt;
        if (*h > 23 || *mi > 59 || *s > 59) return std::nullopt;
        hour = *h, minute = *mi, second = *s;
    }
    return TicksFromCivil(*year, *month, *day, hour, minute, second);
}

std::int64_t Clock::HeadlessNow() {
    return TicksFromCivil(2026, 1, 1, 12, 0, 0);
}

Clock::Source& Clock::Current() {
    // Starts empty, which is what makes Now fall back to the headless time.
    static Source source;
    return source;
}

std::int64_t Clock::Now() {
    const Source& source = Current();
    return source ? source() : HeadlessNow();
}

void Clock::SetFixed(std::int64_t ticks) {
    Current() = [ticks] { return ticks; };
}

void Clock::SetSource(Source source) {
    Current() = std::move(source);
}

void Clock::Reset() {
    Current() = nullptr;
}

}  // namespace df
