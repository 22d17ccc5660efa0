#pragma once
// A mesh built at run time: vertices with optional normals, uvs and colours, and triangles in one or
// more sub-meshes (one per material of its renderer).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace df {

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    std::vector<Color> colors;

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    void SetSubMeshCount(int count) { subMeshes_.resize(static_cast<std::size_t>(count < 1 ? 1 : count)); }
    // All triangles of every sub-mesh, in order.
    std::vector<std::uint32_t> triangles() const;
    void SetTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    const std::vector<std::uint32_t>& GetTriangles(int subMesh) const;

    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    void RecalculateNormals();
    void Clear();

  private:
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    Bounds bounds_;
};

}  // namespace df
