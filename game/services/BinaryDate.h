#pragma once
// The stored form of "first_login_time" and "login_time": a signed 64-bit integer in decimal whose
// low 62 bits count the local date-time in ticks of Clock and whose top two bits mark it local.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace df {

class BinaryDate {
  public:
    static constexpr std::uint64_t kLocalKind = std::uint64_t{2} << 62;
    static constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;

    static std::string ToText(std::int64_t localTicks);
    // The ticks of a stored value; nothing when the text is not a whole 64-bit decimal number.
    static std::optional<std::int64_t> TicksOf(std::string_view text);
    // Whole days from one date-time to a later one (a partial day does not count).
    static std::int64_t WholeDaysBetween(std::int64_t fromTicks, std::int64_t toTicks);
};

}  // namespace df
