#pragma once
// The interface's colours: every panel, button and label of the screen draws from here.
//
// It sits beside the 3D palette (content/look/Palette.h), not in it: those are base colours that the
// toon ramp shades and the light tints, these are the final pixels drawn flat over the scene, many of
// them see-through, so the same name ("cream", "mint", "ink") wants a different value in each.

#include "engine/core/Math.h"

namespace df::ui {

inline constexpr Color kInk{0.33f, 0.22f, 0.2f, 1.0f};  // text on light panels
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kClear{1.0f, 1.0f, 1.0f, 0.0f};     // a widget that only catches touches
inline constexpr Color kCream{1.0f, 0.97f, 0.92f, 1.0f};   // windows and cards
inline constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.55f};    // darkens the scene behind a window
inline constexpr Color kNight{0.13f, 0.11f, 0.16f, 1.0f};  // the backing of light text over anything

// Buttons, by what they do: coral goes on, mint starts or adds, sky repeats or sets, gold earns, grey
// declines.
inline constexpr Color kCoral{1.0f, 0.55f, 0.45f, 1.0f};
inline constexpr Color kMint{0.4f, 0.78f, 0.62f, 1.0f};
inline constexpr Color kSky{0.45f, 0.68f, 0.95f, 1.0f};
inline constexpr Color kGold{1.0f, 0.78f, 0.25f, 1.0f};
inline constexpr Color kGrey{0.6f, 0.6f, 0.64f, 1.0f};

// Backings: the frosted pill under labels and tips, the smoked one under the coin count on the scene.
inline constexpr Color kFrost{1.0f, 1.0f, 1.0f, 0.85f};
inline constexpr Color kSmoke{0.0f, 0.0f, 0.0f, 0.35f};

// Gauges and marks.
inline constexpr Color kTrack{0.25f, 0.3f, 0.4f, 0.85f};
inline constexpr Color kGoodZone{0.55f, 0.85f, 0.45f, 1.0f};
inline constexpr Color kPerfectZone = kGold;
inline constexpr Color kBadge{0.95f, 0.25f, 0.3f, 1.0f};  // "something new here"
inline constexpr Color kUnlit{0.3f, 0.3f, 0.35f, 0.35f};  // a star not yet earned
inline constexpr Color kSwitchOn{0.36f, 0.78f, 0.42f, 1.0f};
inline constexpr Color kSwitchOff{0.72f, 0.72f, 0.74f, 1.0f};
inline constexpr Color kBlush{0.95f, 0.7f, 0.72f, 1.0f};  // the doors drawn between levels

// A colour of the palette made see-through.
constexpr Color WithAlpha(Color c, float alpha) {
    c.a = alpha;
    return c;
}

}  // namespace df::ui
