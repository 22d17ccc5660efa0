#pragma once
// Closed 2D outlines (counter-clockwise, last point joined to the first) and the few operations the
// generators need on them: area, simplicity, containment, triangulation and an inward offset.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace df {

using Outline = std::vector<Vec2>;

namespace polygon {

// Positive for counter-clockwise outlines.
float SignedArea(const Outline& outline);
// No two edges cross or touch except neighbours at their shared corner.
bool IsSimple(const Outline& outline);
// Even-odd rule; points on the boundary may land either way.
bool Contains(const Outline& outline, Vec2 point);
Vec2 Min(const Outline& outline);
Vec2 Max(const Outline& outline);
// Ear clipping of a simple outline; indices into the outline, each triangle counter-clockwise.
// Empty when the outline has fewer than three points or is not simple enough to clip.
std::vector<std::uint32_t> Triangulate(const Outline& outline);
// The outline moved inwards by distance along each corner's mitre (counter-clockwise input).
// The mitre is capped so sharp tips do not shoot through the far side.
Outline Inset(const Outline& outline, float distance);
// Inset() with the small loops that concave corners tie (where the offset edges cross) pulled tight
// onto their crossing point: same point count, so rings of a rim can be stitched point for point.
Outline InsetRing(const Outline& outline, float distance);
// The part of the outline where dot(normal, p) <= offset (Sutherland-Hodgman: exact for outlines that
// the line cuts into one piece).
Outline ClipHalfPlane(const Outline& outline, Vec2 normal, float offset);
// Outward unit normal at each corner (the mean of its two edge normals).
std::vector<Vec2> CornerNormals(const Outline& outline);
// Drops points closer than minGap to their predecessor (the repeated joins of piecewise shapes).
Outline WithoutDuplicates(const Outline& outline, float minGap = 1e-5f);

}  // namespace polygon
}  // namespace df
