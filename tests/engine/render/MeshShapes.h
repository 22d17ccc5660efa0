#pragma once
// Closed test meshes and the checks the cutting tests make on them.

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"

namespace df::test {

// An axis-aligned box with separate vertices per face (so uv and normal seams are present).
std::shared_ptr<Mesh> Box(const Vec3& size);
// A fish outline (body with a forked tail, not convex) in the xy plane, extruded along z.
// segments points around the outline; 8 * segments triangles.
std::shared_ptr<Mesh> Fish(int segments, float thickness = 0.4f);
// A flat ring (annulus) extruded along z: cutting it across z leaves a loop inside a loop.
std::shared_ptr<Mesh> Ring(int segments, float inner, float outer, float thickness);

// The mesh's vertices welded by position: each vertex's number among the distinct positions, and how
// many there are.
struct Welded {
    std::vector<int> id;
    int positions = 0;
};
Welded WeldByPosition(const Mesh& mesh);
// Every edge (vertices welded by position) used once in each direction by the mesh's triangles.
bool IsClosed(const Mesh& mesh);
// Signed volume enclosed (positive for outward-facing triangles).
double Volume(const Mesh& mesh);

}  // namespace df::test
