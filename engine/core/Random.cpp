/*
 * Draws every number from one shared Mersenne Twister, seeded with 1 until Seed is called, so a
 * run repeats if its calls come in the same order.
 */
#include "engine/core/Random.h"

namespace df {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(1);
    return engine;
}

void Random::Seed(std::uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int maxExclusive) {
    // The distribution requires min <= max; returning early also leaves the generator's sequence
    // untouched.
    if (maxExclusive <= min) return min;
    return std::uniform_int_distribution<int>(min, maxExclusive - 1)(Engine());
}

float Random::Value() {
    // 2^24 + 1 steps so that both 0 and 1 come out.
    constexpr std::uint32_t steps = 1u << 24;
    return static_cast<float>(std::uniform_int_distribution<std::uint32_t>(0, steps)(Engine())) /
           static_cast<float>(steps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

}  // namespace df
