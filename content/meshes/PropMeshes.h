#pragma once
// Props of the popsicle table, each one mesh in palette vertex colours (white where a texture goes).
//
// Pourer bottle: upside down, origin at the nozzle's tip (put "EmitterOutlet" there), body above it;
// uv u around, v up the body, for the taste label texture. Topping shaker: origin at the base centre,
// cap with holes on top. Chocolate bucket: an open pail standing on its base, kBucketInnerDepth deep.
// Coin: lying flat around y, centred. Fruit bowl and candy jar: the table's decorations, standing on
// their base at the origin. Cup and cooktop are not built yet.

#include <memory>

#include "engine/render/Mesh.h"

namespace df::props {

inline constexpr float kPourerHeight = 1.25f;
inline constexpr float kBucketRadius = 0.78f;
inline constexpr float kBucketHeight = 1.3f;
inline constexpr float kBucketInnerDepth = 1.22f;
inline constexpr float kCoinRadius = 0.3f;

std::shared_ptr<Mesh> PourerBottle();
std::shared_ptr<Mesh> ToppingShaker();
std::shared_ptr<Mesh> ChocolateBucket();
std::shared_ptr<Mesh> Coin();
std::shared_ptr<Mesh> FruitBowl();
std::shared_ptr<Mesh> CandyJar();

}  // namespace df::props
