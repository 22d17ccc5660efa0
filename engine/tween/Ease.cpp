/*
 * Maps linear progress to eased progress with one stateless formula per curve; both ends are
 * answered before the switch, so rounding in a curve cannot shift them.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace df {

float Evaluate(Ease ease, float t) {
    constexpr float pi = 3.14159265358979f;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::Default:
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad:
            // The halves meet at 0.5: 2 * 0.25 on the left, -1 + 3 * 0.5 on the right.
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            // Runs from -1 up to 0 over the second half: t = 0.75 gives u = -0.5 and a result of
            // 0.9375.
            const float u = 2 * t - 2;
            return 0.5f * u * u * u + 1;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
            const float u = 2 * t - 2;
            return 0.5f * (std::sqrt(1 - u * u) + 1);
        }
        case Ease::InOutSine:
            return -0.5f * (std::cos(pi * t) - 1);
        case Ease::OutBack: {
            // Sets the overshoot past 1: at t = 0.5, u is -0.5 and the result is already about
            // 1.09.
            constexpr float s = 1.70158f;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::Flash:
            // Rushes past the end once and settles: a flash of movement.
            return t + 0.35f * std::sin(2 * pi * t) * (1 - t);
    }
    // Reached only by a value outside the enumerators, which then moves linearly.
    return t;
}

}  // namespace df
