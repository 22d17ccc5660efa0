#pragma once
// The local date-time the login times are stamped with, as 100-nanosecond ticks since midnight of
// 1 January of year 1. Headless runs and tests use a fixed time so a run never depends on the
// machine's clock; the window game installs the device's local clock as the source.

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace df {

class Clock {
  public:
    using Source = std::function<std::int64_t()>;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;

    // Ticks of a local calendar date and time (proleptic Gregorian calendar).
    static std::int64_t TicksFromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                       int second = 0);
    // "YYYY-MM-DD" or "YYYY-MM-DDTHH:MM:SS" (the --now option); nothing for any other text.
    static std::optional<std::int64_t> Parse(std::string_view text);

    // The fixed time of headless runs: 1 January 2026, 12:00.
    static std::int64_t HeadlessNow();

    static std::int64_t Now();
    static void SetFixed(std::int64_t ticks);
    static void SetSource(Source source);
    // Back to the fixed headless time.
    static void Reset();

  private:
    static Source& Current();
};

}  // namespace df
