#pragma once
// Game time advances in fixed ticks of 1/60 s, in the window and headless alike.

#include <cstdint>

namespace df {

class Time {
  public:
    static constexpr float kTickSeconds = 1.0f / 60.0f;

    static float deltaTime();          // scaled seconds of this tick
    static float unscaledDeltaTime();  // seconds of this tick, ignoring the time scale
    static float time();               // scaled seconds since start
    static float unscaledTime();       // unscaled ticks / 60
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace df
