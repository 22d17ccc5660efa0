/*
 * Gives the popsicle set a single source of meshes, either by building boxes here or by forwarding
 * to the mesh libraries. Boxes are assembled face by face into one vertex list and one index list,
 * and the indices are handed to the mesh once every block is in. The remaining functions pass
 * their arguments on unchanged, so shapes and frames are decided in the libraries.
 */
#include "content/level/PopsicleSetMeshes.h"

#include <cmath>

#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/RoomMeshes.h"

namespace df::popsicleset {

namespace {

void AddBlock(Mesh& mesh, std::vector<std::uint32_t>& tris, const Block& b) {
    static const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // u in the face, v = n x u, so (u, v) turns counter-clockwise seen from outside.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // The y faces take x as u because y would be parallel to n there and the cross product
        // would be zero.
        const Vec3 v = glm::cross(n, u);
        // Read before the face's corners are pushed, so indices continue across faces and blocks:
        // a second block starts at 24.
        const auto base = static_cast<std::uint32_t>(mesh.vertices.size());
        static const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            // The sum is a corner of the cube from -1 to 1, scaled per axis: for n = +x, the first
            // corner (1, -1, -1) with half 0.5 lands at center + (0.5, -0.5, -0.5).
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
    // Bounds come after the last vertex is added, so they cover every block.
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<Mesh> Box(const Vec3& half, const Vec3& center) {
    // Block lists center before half, the reverse of Box's parameters; both are Vec3, so a swap
    // would still compile.
    return Blocks({{center, half}});
}

std::shared_ptr<Mesh> MouldBody(int modelNumber) {
    return mould::MouldBody(modelNumber);
}
std::shared_ptr<Mesh> MouldLid() {
    return mould::MouldLid();
}
std::shared_ptr<Mesh> RegionDividers(int modelNumber, int regionType, int regionCount) {
    return mould::RegionDividers(modelNumber, regionType, regionCount);
}
std::shared_ptr<Mesh> RegionHighlight(int modelNumber, int regionType, int regionCount, int region) {
    return mould::RegionHighlight(modelNumber, regionType, regionCount, region);
}
Vec3 PopsiclePosition() {
    return mould::PopsiclePose().position;
}
Vec3 PopsicleEuler() {
    // Taken from the same pose as PopsiclePosition, so the two belong together.
    return mould::PopsiclePose().euler;
}
std::shared_ptr<Mesh> PopsicleBody(int modelNumber) {
    return popsicle::PopsicleBody(modelNumber);
}
std::shared_ptr<Mesh> Stick() {
    return popsicle::StickMesh();
}
std::shared_ptr<Mesh> PourerBottle() {
    return props::PourerBottle();
}
std::shared_ptr<Mesh> FruitBowl() {
    return props::FruitBowl();
}
std::shared_ptr<Mesh> CandyJar() {
    return props::CandyJar();
}
std::shared_ptr<Mesh> Table() {
    return room::Table();
}
std::shared_ptr<Mesh> Tablecloth() {
    return room::Tablecloth();
}
std::shared_ptr<Mesh> Floor(float width, float depth) {
    return room::Floor(width, depth);
}
std::shared_ptr<Mesh> BackWall(float width, float height) {
    return room::BackWall(width, height);
}
std::shared_ptr<Mesh> Window() {
    return room::Window();
}
std::shared_ptr<Mesh> Shelf() {
    return room::Shelf();
}
std::shared_ptr<Mesh> Plant() {
    return room::Plant();
}

}  // namespace df::popsicleset
