#include "engine/core/Random.h"

namespace df {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::Seed(std::uint32_t seed) { Engine().seed(seed); }

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> draw(min, maxExclusive - 1);
    return draw(Engine());
}

float Random::Value() {
    // 2^24 + 1 evenly spaced steps from 0 to 1: both ends can come up, unlike uniform_real_distribution.
    constexpr std::uint32_t kSteps = 1u << 24;
    std::uniform_int_distribution<std::uint32_t> draw(0, kSteps);
    return static_cast<float>(draw(Engine())) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace df
