#pragma once
// The warm palette every generated mesh and texture draws from, so pieces built by different hands
// still sit together on one table.

#include "engine/core/Math.h"

namespace df::palette {

inline constexpr Color kCream{0.98f, 0.94f, 0.84f};
inline constexpr Color kCreamShade{0.90f, 0.83f, 0.70f};
inline constexpr Color kPastelPink{0.97f, 0.70f, 0.76f};
inline constexpr Color kDeepPink{0.90f, 0.42f, 0.55f};
inline constexpr Color kMint{0.64f, 0.90f, 0.78f};
inline constexpr Color kDeepMint{0.36f, 0.72f, 0.60f};
inline constexpr Color kButterYellow{0.99f, 0.90f, 0.55f};
inline constexpr Color kWarmWood{0.76f, 0.53f, 0.33f};
inline constexpr Color kDarkWood{0.55f, 0.36f, 0.22f};
inline constexpr Color kLightWood{0.90f, 0.74f, 0.52f};
inline constexpr Color kSkyBlue{0.62f, 0.82f, 0.96f};
inline constexpr Color kDeepSky{0.38f, 0.62f, 0.88f};
inline constexpr Color kChocolate{0.42f, 0.25f, 0.16f};
inline constexpr Color kPeanut{0.86f, 0.66f, 0.40f};
inline constexpr Color kLeafGreen{0.45f, 0.72f, 0.42f};
inline constexpr Color kTerracotta{0.86f, 0.50f, 0.36f};
inline constexpr Color kGold{0.98f, 0.78f, 0.26f};
inline constexpr Color kSkin{0.99f, 0.84f, 0.70f};
inline constexpr Color kInk{0.25f, 0.17f, 0.15f};  // eyes, brows and outlines: a warm brown, never black
inline constexpr Color kBlush{0.98f, 0.58f, 0.60f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f};
inline constexpr Color kGlass{0.86f, 0.95f, 0.98f};

// The shadow tint for the toon ramp: warm, so shaded sides read as cream rather than grey.
inline constexpr Color kToonShadow{0.78f, 0.70f, 0.72f};
// The rim light along silhouettes (colour, strength in alpha): warm and faint for the room, cool and
// brighter on ice.
inline constexpr Color kRimLight{1.0f, 0.93f, 0.82f, 0.18f};
inline constexpr Color kIceRim{0.85f, 0.95f, 1.0f, 0.45f};

}  // namespace df::palette
