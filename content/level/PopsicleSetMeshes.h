#pragma once
// Stand-in shapes of the popsicle set (boxes put together), kept in one place so the procedural mesh
// library can replace them piece by piece.

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::popsicleset {

struct Block {
    Vec3 center{0};
    Vec3 half{0.5f};
};

// One mesh of axis-aligned boxes, each face with its own normals and a 0..1 uv.
std::shared_ptr<Mesh> Blocks(const std::vector<Block>& blocks);
std::shared_ptr<Mesh> Box(const Vec3& half, const Vec3& center = Vec3(0));

// The mould body around a cavity: floor and four walls; the cavity's floor at floorY.
std::shared_ptr<Mesh> MouldBody(const Vec3& outerHalf, const Vec3& cavityHalf, float floorY);

}  // namespace df::popsicleset
