#pragma once
// The room around the table, kept cheap: the table (origin at the centre of its top, so place it at
// y = 7.9), the tablecloth lying on it, the floor, the back wall with a window, a shelf, a plant and the
// doors. Textured pieces (table wood, tablecloth gingham, floor tiles) are white with uv in metres, so
// a material's tiling sets the pattern size.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::room {

inline constexpr float kTableWidth = 16.0f;
inline constexpr float kTableDepth = 8.0f;
inline constexpr float kTableHeight = 7.9f;
inline constexpr float kClothWidth = 11.0f;
inline constexpr float kClothDepth = 6.0f;
inline constexpr float kDoorWidth = 1.4f;
inline constexpr float kDoorHeight = 3.2f;

// Top surface at y = 0, legs down to the floor at -kTableHeight.
std::shared_ptr<Mesh> Table();
// Built in its local xy plane facing -z: lay it on the table with Euler (90, 0, 0) and a small lift.
// Its local y then runs towards the front (the camera), where a drape hangs down, so the level's
// stretch of the cloth to scale (4, 100, 1) spreads it over the table's depth.
inline constexpr Vec3 kClothEuler{90, 0, 0};
std::shared_ptr<Mesh> Tablecloth();
// Facing up at y = 0, centred.
std::shared_ptr<Mesh> Floor(float width, float depth);
// Facing +z (the camera) at z = 0, from y = 0 up.
std::shared_ptr<Mesh> BackWall(float width, float height);
// Frame and panes facing +z, centred, to hang on the back wall.
std::shared_ptr<Mesh> Window();
// A plank with brackets and three jars, back against z = 0.
std::shared_ptr<Mesh> Shelf();
// A potted plant standing on y = 0.
std::shared_ptr<Mesh> Plant();

struct Doors {
    std::shared_ptr<Mesh> frame;      // around the opening, origin at its bottom centre
    std::shared_ptr<Mesh> leftLeaf;   // origin on its hinge (its left edge), the leaf along +x
    std::shared_ptr<Mesh> rightLeaf;  // origin on its hinge (its right edge), the leaf along -x
};
Doors MakeDoors();

}  // namespace df::room
