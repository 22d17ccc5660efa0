/*
 * Packs a tick count and the local mark into one number for storage, and unpacks it again for
 * counting days.
 */
#include "game/services/BinaryDate.h"

#include <charconv>

#include "game/services/Clock.h"

namespace df {

std::string BinaryDate::ToText(std::int64_t localTicks) {
    // The mark sets bit 63, so stored numbers are negative: 0 ticks becomes -9223372036854775808.
    const std::uint64_t bits = (static_cast<std::uint64_t>(localTicks) & kTicksMask) | kLocalKind;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<std::int64_t> BinaryDate::TicksOf(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check refuses trailing characters, as in "12x".
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTicksMask);
}

// 36 hours give 1, and -36 hours give -1.
std::int64_t BinaryDate::WholeDaysBetween(std::int64_t fromTicks, std::int64_t toTicks) {
    // Truncates toward zero, as a span of days does.
    return (toTicks - fromTicks) / Clock::kTicksPerDay;
}

}  // namespace df
