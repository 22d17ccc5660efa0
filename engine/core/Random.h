#pragma once
// The engine's one seedable generator. Ranges as the game uses them: ints exclude the maximum, floats
// include both ends.

#include <cstdint>
#include <random>

namespace df {

class Random {
  public:
    static void Seed(std::uint32_t seed);
    static int Range(int min, int maxExclusive);  // min when the range is empty
    static float Range(float min, float max);     // both ends included
    static float Value();                         // [0, 1], both ends included

  private:
    static std::mt19937& Engine();
};

}  // namespace df
