#pragma once
// The cone's set, each piece one mesh in palette vertex colours: the crisp waffle cone, the stand that
// holds it under the machine, the paper sleeves (its plain one and the holders to choose from), and the
// line of points over the cream where the spoon may go.
//
// The cone's tip is at (0, kConeTipY, 0) of the container and its rim, where the cream starts, at
// kConeRimY; the container's origin is on the table.

#include <memory>

#include "engine/render/Mesh.h"

namespace df {
class MeshBuilder;
}

namespace df::cones {

inline constexpr float kConeTipY = 0.3f;
inline constexpr float kConeHeight = 0.62f;
inline constexpr float kConeRimY = kConeTipY + kConeHeight;
inline constexpr float kConeRimRadius = 0.21f;
// The sleeves wrap the cone from just above its tip to this height over the tip.
inline constexpr float kSleeveTop = 0.4f;

// The cone's outer radius at a height h over its tip.
inline float ConeRadius(float h) {
    return kConeRimRadius * h / kConeHeight;
}

// Built tip down, the tip at the origin: a grid of raised ridges over deeper cells, a rolled rim.
std::shared_ptr<Mesh> WaffleCone();
// On the table: a foot, a post and the ring the cone rests in.
std::shared_ptr<Mesh> ConeStand();
// The round mat the stand stands on, as the McFlurry's cup has its own: cream with a scalloped
// strawberry rim, so it reads on every backdrop colour and apart from the stand's mint foot.
std::shared_ptr<Mesh> ConeCounterMat();
// A paper sleeve round the cone's lower part in the container's frame: paper with a print of ink in
// one of four patterns (stripes, dots, a zigzag, checks), a scalloped top edge.
std::shared_ptr<Mesh> ConeSleeve(const Color& paper, const Color& ink, int pattern);
// The soft-serve machine's star nozzle, appended to b at its placement: fluted, from its open tip at
// y = 0 up to height, in the builder's current colour.
void AddStarNozzle(MeshBuilder& b, float tipRadius, float topRadius, float height, int flutes);
// Points only (no triangles): an arc over the back of the cream, in the frame of its own object.
std::shared_ptr<Mesh> SpoonLine(float radius, int count);

}  // namespace df::cones
