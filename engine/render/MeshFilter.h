#pragma once
// Holds the mesh an object shows; meshes are shared, so swapping one is a pointer change.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace df {

class MeshFilter : public Component {
public:
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The mesh, created empty on first use so run-time builders always have one to fill.
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace df
