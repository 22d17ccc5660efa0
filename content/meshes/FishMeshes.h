#pragma once
// The taiyaki's pieces: the fish cake of each mould model, the two-part iron mould with its fish-shaped
// pits, the cooktop with its burner, bar and flame, the plate, the knife and the batter jug.
//
// Fish frame: the cake lies on its side, centred on the origin, its flat faces up and down (y), its
// head towards +x and its back towards -z (the far side from the player). uv runs over the profile's
// box on both faces: u from the tail (0) to the head (1), v from the belly (0) to the back (1).
// Mould frame: the bottom plate stands on y = 0, its top at kPlateTop; the lid is hinged along the
// back edge (-z) and lies along +z from its hinge; the fish pit of a model sits on the plate's top,
// centred, in the fish frame's orientation.

#include <memory>

#include "content/meshes/Polygon2D.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::fish {

// The measures before the scale every fish takes (ShapeOf gives them scaled).
struct FishShape {
    float length = 1.1f;     // nose to tail tip, along x
    float height = 0.56f;    // belly to back at the deepest point
    float thickness = 0.24f; // face to face
    float tailSpread = 0.3f; // half the tail fan's height at its tips
    float tailLength = 0.3f; // from the narrowest point to the tips
    float waist = 0.13f;     // half height at the narrowest point
    float fin = 0.04f;       // the back fin's rise
};

// The shape of a model: the four shipped fish and, repeating them, any other number.
FishShape ShapeOf(int modelNumber);
// The side view: x along the length (head +x), y up the back; counter-clockwise, not closed.
Outline Profile(int modelNumber);
std::shared_ptr<Mesh> Cake(int modelNumber);

inline constexpr float kPlateHalfX = 0.6f;
inline constexpr float kPlateHalfZ = 0.4f;
inline constexpr float kPlateTop = 0.1f;
inline constexpr float kLidThickness = 0.07f;
inline constexpr float kPitDepth = 0.05f;  // the pit's lip stands this high over the plate's top
// The bottom iron half with its handle, and the lid (origin on the hinge); white where the pot's
// texture colours them.
std::shared_ptr<Mesh> BakePlate();
std::shared_ptr<Mesh> BakeLid();
// The fish-shaped pit of a model on the plate's top: a lip round a dark floor.
std::shared_ptr<Mesh> Pit(int modelNumber);
// The pit's twin under the lid (lid frame, hinge at the origin, the lid closed).
std::shared_ptr<Mesh> LidPit(int modelNumber);

inline constexpr float kCooktopHeight = 0.42f;  // the mould rests on the grate at this height
inline constexpr float kCooktopHalf = 0.95f;
// Stove body, grate and knobs, standing on its base.
std::shared_ptr<Mesh> Cooktop();
// A ring of flame tongues round the burner under the grate; vertex colours with alpha.
std::shared_ptr<Mesh> Flames();
// The bake bar's frame (x from -kBarHalfLength to +kBarHalfLength), its face to be textured, and
// the marker that runs along it.
inline constexpr float kBarHalfLength = 0.45f;
std::shared_ptr<Mesh> BarFrame();
std::shared_ptr<Mesh> BarFace();
std::shared_ptr<Mesh> BarMarker();

inline constexpr float kPlateRadius = 0.85f;
std::shared_ptr<Mesh> ServingPlate();
std::shared_ptr<Mesh> Knife();
// The batter jug standing over its spout: origin at the spout's tip; and the batter in its open top.
std::shared_ptr<Mesh> BatterJug();
std::shared_ptr<Mesh> JugBatter();

}  // namespace df::fish
