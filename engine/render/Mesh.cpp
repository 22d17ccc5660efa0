/*
 * Holds indexed geometry as public vertex arrays plus one index list per sub-mesh. Changing
 * vertices or triangles updates neither the bounds nor the normals, so the Recalculate methods
 * have to be called afterwards.
 */
#include "engine/render/Mesh.h"

namespace df {

std::vector<std::uint32_t> Mesh::triangles() const {
    std::vector<std::uint32_t> all;
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0) return;
    // Any gap is filled with empty sub-meshes: index 3 on a fresh mesh makes four.
    if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int subMesh) const {
    // Static, so that a reference can be returned for an index out of range.
    static const std::vector<std::uint32_t> none;
    if (subMesh < 0 || subMesh >= subMeshCount()) return none;
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    Vec3 mn = vertices[0], mx = vertices[0];
    for (const Vec3& v : vertices) {
        mn = glm::min(mn, v);
        mx = glm::max(mx, v);
    }
    bounds_ = Bounds::FromMinMax(mn, mx);
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    for (const auto& s : subMeshes_) {
        for (std::size_t i = 0; i + 2 < s.size(); i += 3) {
            const Vec3& a = vertices[s[i]];
            const Vec3& b = vertices[s[i + 1]];
            const Vec3& c = vertices[s[i + 2]];
            // Clockwise triangles face the viewer in a left-handed frame.
            const Vec3 n = glm::cross(b - a, c - a);
            // The cross product is as long as twice the triangle's area, so larger triangles weigh
            // more in a shared vertex's normal.
            normals[s[i]] += n;
            normals[s[i + 1]] += n;
            normals[s[i + 2]] += n;
        }
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices in no triangle, or whose sums cancel out, point up instead of being divided by
        // zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    subMeshes_.assign(1, {});
    bounds_ = {};
}

}  // namespace df
