#pragma once
// Meshes on the GPU: one vertex array per Mesh, uploaded on first use and again whenever the mesh's
// contents change (meshes are rebuilt at run time by the game), dropped when the mesh is gone.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace df {

class Mesh;

struct GlMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    // Where each sub-mesh's indices start in the index buffer, and how many.
    std::vector<std::pair<std::size_t, std::size_t>> subMeshes;
};

class GlMeshCache {
  public:
    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Null for a mesh with nothing to draw.
    const GlMesh* Get(const std::shared_ptr<Mesh>& mesh);
    // Forgets meshes that no longer exist and starts a new frame: a mesh shared by many renderers is
    // checked for changes once per frame.
    void Collect();
    std::size_t size() const { return entries_.size(); }
    std::int64_t uploads() const { return uploads_; }

    // What identifies the contents: sizes and a hash of every array.
    static std::uint64_t Signature(const Mesh& mesh);

  private:
    struct Entry {
        std::weak_ptr<Mesh> mesh;
        std::uint64_t signature = 0;
        std::uint64_t checkedFrame = 0;
        GlMesh gl;
    };
    void Upload(const Mesh& mesh, GlMesh& gl);
    static void Release(GlMesh& gl);

    std::unordered_map<const Mesh*, Entry> entries_;
    std::int64_t uploads_ = 0;
    std::uint64_t frame_ = 1;
};

}  // namespace df
