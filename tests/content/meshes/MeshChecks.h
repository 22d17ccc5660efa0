#pragma once
// Shape checks shared by the mesh tests.

#include <string>

#include "engine/render/Mesh.h"

namespace df::test {

// Edges (by welded position) not used by exactly one triangle in each direction: 0 for a closed,
// consistently wound surface. Describes the first few in *detail.
int UnpairedEdges(const Mesh& mesh, std::string* detail = nullptr);
// Volume enclosed, positive when the triangles face outwards.
float SignedVolume(const Mesh& mesh);
// Normals present for every vertex and of unit length.
bool NormalsAreUnit(const Mesh& mesh);
int TriangleCount(const Mesh& mesh);
bool InsideBox(const Mesh& mesh, const Vec3& min, const Vec3& max);

}  // namespace df::test
