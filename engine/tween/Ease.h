#pragma once

namespace df {

// Default is the ease a tween gets when none is set (out-quad).
enum class Ease {
    Default,
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuint,
    OutQuint,
    InCirc,
    OutCirc,
    InOutCirc,
    InOutSine,
    OutBack,
    Flash,
};

// t in [0, 1] to eased progress; 0 maps to 0 and 1 to 1 for every ease.
float Evaluate(Ease ease, float t);

}  // namespace df
