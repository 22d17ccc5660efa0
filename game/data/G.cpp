/*
 * Shared helpers that shorten large numbers, parse colours, roll chances and animate panels.
 * FormatNum picks the unit and leaves the digits to TwoDecimals, which swaps in the separator set
 * through SetDecimalSeparator.
 */
#include "game/data/G.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/data/DataText.h"

namespace df {
namespace {

std::string TwoDecimals(float value, const char* suffix, const std::string& separator) {
    char text[64];
    // snprintf under the "C" locale always writes "."; the game never changes the C locale.
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    std::string out = text;
    if (separator != ".") {
        if (auto dot = out.find('.'); dot != std::string::npos) out.replace(dot, 1, separator);
    }
    return out + suffix;
}

}  // namespace

// Upper bounds are inclusive: 1000 stays "1000", 1500 gives "1.50K", and 1000000 is still
// "1000.00K". Negative numbers take the first branch and print in full.
std::string G::FormatNum(long long num) {
    if (num <= 1000) return std::to_string(num);
    if (num <= 1000000) return TwoDecimals(static_cast<float>(num) / 1000.0f, "K", decimalSeparator_);
    if (num <= 1000000000) return TwoDecimals(static_cast<float>(num) / 1000000.0f, "M", decimalSeparator_);
    return TwoDecimals(static_cast<float>(num) / 1000000000.0f, "B", decimalSeparator_);
}

void G::SetDecimalSeparator(std::string separator) {
    // An empty separator falls back to ".", otherwise "1.50K" would become "150K".
    decimalSeparator_ = separator.empty() ? "." : std::move(separator);
}

const std::string& G::DecimalSeparator() {
    return decimalSeparator_;
}

// A probability of 0.25 succeeds when the draw exceeds 0.75.
bool G::Guess(float probability) {
    return Random::Value() > 1.0f - probability;
}

// Parts after the third are ignored and alpha is always 1, so "1,0.5,0,0.2" is still opaque.
// Unusable input logs an error and returns the clear colour.
Color G::ColorFromString(const std::string& colorS) {
    auto parts = Split(colorS, ',');
    if (parts.size() >= 3) {
        auto r = ParseFloat(parts[0]);
        auto g = ParseFloat(parts[1]);
        auto b = ParseFloat(parts[2]);
        // NaN or infinity would spread through every colour mixed from this one.
        if (r && g && b && std::isfinite(*r) && std::isfinite(*g) && std::isfinite(*b)) return {*r, *g, *b, 1.0f};
    }
    Log::Error("colour \"", colorS, "\" is not three numbers separated by ','");
    return Color::Clear();
}

SequenceHandle G::PanelShowAni(Transform& panel, bool isActive) {
    SequenceHandle sequence = NewSequence();
    sequence.SetTarget(panel.gameObject());
    if (isActive) {
        // Scale drops to zero at once, so the panel grows from nothing, overshoots to 1.2, then
        // settles at 1.
        panel.SetLocalScale(Vec3(0.0f));
        sequence.Append(DOScale(panel, 1.2f, 0.5f).SetEase(Ease::InOutCirc));
        sequence.Append(DOScale(panel, 1.0f, 0.2f).SetEase(Ease::OutCirc));
    } else {
        // Closing only shrinks the panel; its object isn't deactivated here.
        sequence.Append(DOScale(panel, 0.0f, 0.5f));
    }
    return sequence;
}

}  // namespace df
