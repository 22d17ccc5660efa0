#pragma once
// The game's one random generator. Seed it for replays and tests; the same seed gives the same draws.

#include <cstdint>
#include <random>

namespace df {

class Random {
public:
    static void Seed(std::uint32_t seed);
    // min..maxExclusive-1; min when the range is empty.
    static int Range(int min, int maxExclusive);
    // min..max with both ends included.
    static float Range(float min, float max);
    // 0..1 with both ends included.
    static float Value();

private:
    static std::mt19937& Engine();
};

}  // namespace df
