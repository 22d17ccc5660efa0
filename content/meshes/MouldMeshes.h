#pragma once
// The popsicle mould: a body with a cavity in the shape of the model's popsicle, lying face up with
// its stick end towards +x (where the stick slides in along a groove), and a flat lid hinged at the
// body's back top edge.
//
// Mould frame: origin at the centre of the base (stand it on the table top), y up, the cavity open at
// the top. The pour positions of the mould data, (x, z), fall inside the cavity. The lid's frame has
// its origin on the hinge line and the lid lying along +z, so turning it by kLidOpenAngle about its
// local x opens it up and backwards.

#include <memory>

#include "content/meshes/Polygon2D.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::mould {

inline constexpr float kWidth = 1.36f;  // x
inline constexpr float kDepth = 0.72f;  // z
inline constexpr float kBodyHeight = 0.3f;
inline constexpr float kLidThickness = 0.1f;
inline constexpr float kLidOpenAngle = -120.0f;

struct Pose {
    Vec3 position{0};
    Vec3 euler{0};
};

// The lid's placement in the mould frame when closed: on the back top edge.
Vec3 LidHinge();
// The popsicle (and its stick) in the mould frame: face up in the cavity, stick end towards +x.
Pose PopsiclePose();
// The stick object takes the popsicle's pose: its origin is the stick end of the popsicle, so with
// the popsicle anchor at the mould's origin, unturned, the stick is fully in at local x = StickDepth()
// (ModelController.stickDepth) and slides in along -x from further out.
float StickDepth();
// A point of the popsicle's frame in the mould's frame.
Vec3 PopsicleToMould(const Vec3& popsiclePoint);
// The cavity seen from above in the popsicle's frame: the outline plus the stick groove that runs
// out through the +x wall.
Outline CavityOutline(int modelNumber);

// The pour regions, as the popsicle label templates band them (regionType 1 straight across the length,
// 2 slanted; region 1 at the stick end): a linear measure along the popsicle, 0 at the stick end and 1
// at the tip, whose equal parts are the regions.
float RegionMeasure(int regionType, Vec2 popsiclePoint);
// Region (1..count) of a point of the popsicle's frame.
int RegionAt(int regionType, int regionCount, Vec2 popsiclePoint);

std::shared_ptr<Mesh> MouldBody(int modelNumber);
// Thin walls standing in the cavity between the pour regions (the mould's region1 / region2 layouts);
// an empty mesh for one region. Flush with the body's top, ends buried in its walls.
std::shared_ptr<Mesh> RegionDividers(int modelNumber, int regionType, int regionCount);
// A flat patch over region `region` (1-based) of the cavity, just above the body's top, uv in metres
// for a scrolling highlight texture: the highlight that lights the region being poured.
std::shared_ptr<Mesh> RegionHighlight(int modelNumber, int regionType, int regionCount, int region);
std::shared_ptr<Mesh> MouldLid();

}  // namespace df::mould
