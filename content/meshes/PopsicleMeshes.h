#pragma once
// The popsicle body of each model and its stick, in the popsicle's frame (see PopsicleOutline):
// the outline pushed out along z with a soft rounded rim.
//
// Uv: u runs across the width (x from -kHalfWidth to +kHalfWidth), v along the length from the tip
// (v = 0) to the stick end (v = 1). Lying in the mould (MouldMeshes::PopsiclePose) the stick end points
// to +x, where the first pour lands, so the label templates' bands (region 1 at v = 1) run across the
// mould's x in pour order.

#include <memory>

#include "engine/render/Mesh.h"

namespace df::popsicle {

inline constexpr float kBevel = 0.035f;
// How far the stick reaches into the popsicle from its stick end, and how much shows.
inline constexpr float kStickInside = 0.3f;
inline constexpr float kStickOutside = 0.42f;

std::shared_ptr<Mesh> PopsicleBody(int modelNumber);
// Along y from -kStickOutside (the handle end) to +kStickInside, centred on x and z.
std::shared_ptr<Mesh> StickMesh();

}  // namespace df::popsicle
