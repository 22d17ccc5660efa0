#pragma once
// The soft-ice set, each piece one mesh in palette vertex colours (white where a material colour or a
// printed texture goes): the paper cup, the soft-serve machine and its levers, the topping bottles and
// their shelf, the churn machine and its switch, the McFlurry's swirl, the spoons.
//
// Cup: its origin is the inner floor, which stands kCupFloor above the table; the rim is the highest
// ring at kCupRimY. Bottles lie along z with the shaker cap towards -z at (0, 0, -kBottleLength / 2),
// so turned by -90 about x the cap points down. Levers hang from their pivot at the origin, the handle
// towards +z; turned about +x they pull down. Spoons lie along x with the bowl at -x.

#include <memory>

#include "engine/render/Mesh.h"

namespace df::cups {

// A tall cup a little more than half a unit wide: the soft ice of three tastes fills it to near the
// rim, and the close cameras of the topping, stirring and spoon steps keep it whole in view.
inline constexpr float kCupFloor = 0.4f;        // inner floor above the table
inline constexpr float kCupRimY = 0.35f;        // rim above the inner floor
inline constexpr float kCupTopRadius = 0.3f;    // outer radius at the rim
inline constexpr float kCupBottomRadius = 0.265f;
inline constexpr float kCupInnerRadius = 0.255f;  // where the soft ice meets the wall
inline constexpr float kBottleLength = 0.32f;
inline constexpr float kBottleRadius = 0.07f;
// The soft-serve machine's nozzle tip and the lever pivots, in the frame of its body (on the table,
// kMachineBack behind the nozzle). The nozzle stands high enough for the cone's spiral too.
inline constexpr float kMachineBack = 0.55f;
inline constexpr float kNozzleTipY = 2.2f;
inline constexpr float kLeverY = kNozzleTipY + 0.33f, kLeverZ = 0.72f, kLeverGap = 0.26f;
// The spoon is built in a frame scaled by this (it swings one unit of that frame across the cup).
inline constexpr float kSpoonFrameScale = 0.55f;

// The paper cup: white with a band of the given colour; with printed, white all over with uv for a
// texture (u around, v from the bottom to the rim).
std::shared_ptr<Mesh> Cup(const Color& band, bool printed = false);
// The soft ice filling the cup and the swirl piped on top; white (the ice colour is the material's).
std::shared_ptr<Mesh> FlurrySwirl();
std::shared_ptr<Mesh> SoftServeMachine();
std::shared_ptr<Mesh> Lever();
std::shared_ptr<Mesh> Bottle(const Color& cap, const Color& label);
std::shared_ptr<Mesh> BottleShelf();
std::shared_ptr<Mesh> ChurnMachine();
std::shared_ptr<Mesh> ChurnSwitch();
// The churn machine's head cover in a pot's colours.
std::shared_ptr<Mesh> ChurnPot(const Color& body, const Color& trim);
std::shared_ptr<Mesh> Spoon(const Color& color);
// The McFlurry's own counter mat.
std::shared_ptr<Mesh> CounterMat();

}  // namespace df::cups
