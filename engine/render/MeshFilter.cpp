/*
 * Makes the mesh on first request and keeps it for later calls.
 */
#include "engine/render/MeshFilter.h"

namespace df {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!mesh_) mesh_ = std::make_shared<Mesh>();
    return mesh_;
}

}  // namespace df
