#pragma once
// How many fixed ticks a drawn frame runs: as many as wall time asks for, at most four, the rest
// dropped. The game then slows down on a slow machine instead of spiralling, and game time stays
// the tick count / 60, as headless.

#include <cstdint>

namespace df {

class TickPacer {
  public:
    static constexpr int kMaxTicksPerFrame = 4;

    // Wall seconds since the last call; the ticks to run now (0 when less than one tick has passed).
    int Advance(double wallSeconds);
    // Wall seconds still to pass before the next tick is due.
    double SecondsToNextTick() const;
    // Forgets the part tick carried over: after a pause, play resumes with a full tick to wait.
    void Reset() { pending_ = 0; }
    // Ticks that wall time asked for but were dropped.
    std::int64_t droppedTicks() const { return dropped_; }

  private:
    double pending_ = 0;
    std::int64_t dropped_ = 0;
};

}  // namespace df
