#include "content/level/PopsicleSetMeshes.h"

#include <cmath>

namespace df::popsicleset {

namespace {

void AddBlock(Mesh& mesh, std::vector<std::uint32_t>& tris, const Block& b) {
    static const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // u in the face, v = n x u, so (u, v) turns counter-clockwise seen from outside.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            mesh.vertices.push_back(b.center + b.half * (n + u * c[0] + v * c[1]));
            mesh.normals.push_back(n);
            mesh.uv.emplace_back(c[0] * 0.5f + 0.5f, c[1] * 0.5f + 0.5f);
        }
        // Outward normal = cross(b - a, c - a), as the mesh normals are computed.
        tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

}  // namespace

std::shared_ptr<Mesh> Blocks(const std::vector<Block>& blocks) {
    auto mesh = std::make_shared<Mesh>();
    std::vector<std::uint32_t> tris;
    for (const Block& b : blocks) AddBlock(*mesh, tris, b);
    mesh->SetTriangles(std::move(tris));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Box(const Vec3& half, const Vec3& center) { return Blocks({{center, half}}); }

std::shared_ptr<Mesh> MouldBody(const Vec3& outerHalf, const Vec3& cavityHalf, float floorY) {
    const float top = outerHalf.y * 2;
    const float wallX = outerHalf.x - cavityHalf.x;
    const float wallZ = outerHalf.z - cavityHalf.z;
    const float wallH = (top - floorY) * 0.5f;
    return Blocks({
        {{0, floorY * 0.5f, 0}, {outerHalf.x, floorY * 0.5f, outerHalf.z}},
        {{cavityHalf.x + wallX * 0.5f, floorY + wallH, 0}, {wallX * 0.5f, wallH, outerHalf.z}},
        {{-cavityHalf.x - wallX * 0.5f, floorY + wallH, 0}, {wallX * 0.5f, wallH, outerHalf.z}},
        {{0, floorY + wallH, cavityHalf.z + wallZ * 0.5f}, {cavityHalf.x, wallH, wallZ * 0.5f}},
        {{0, floorY + wallH, -cavityHalf.z - wallZ * 0.5f}, {cavityHalf.x, wallH, wallZ * 0.5f}},
    });
}

}  // namespace df::popsicleset
