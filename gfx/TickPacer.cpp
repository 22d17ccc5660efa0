#include "gfx/TickPacer.h"

#include <cmath>

#include <algorithm>

namespace df {

namespace {
constexpr double tick = 1.0 / 60.0;
}  // namespace

double TickPacer::SecondsToNextTick() const {
    return std::max(0.0, tick - pending_);
}

int TickPacer::Advance(double wallSeconds) {
    if (!(wallSeconds > 0)) return 0;  // a clock that stood still or went back
    pending_ += wallSeconds;
    // A hair of slack so that exactly one tick of wall time gives exactly one tick.
    const double whole = std::floor(pending_ / tick + 1e-6);
    pending_ = std::max(0.0, pending_ - whole * tick);
    if (whole > kMaxTicksPerFrame) {
        dropped_ += static_cast<std::int64_t>(whole) - kMaxTicksPerFrame;
        return kMaxTicksPerFrame;
    }
    return static_cast<int>(whole);
}

}  // namespace df
