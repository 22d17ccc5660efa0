#pragma once
// Cuts a mesh by a plane (in the mesh's own space) into the part below the plane (the side its normal
// points away from) and the part above it. Each cut loop is closed with cap faces, so a closed mesh
// gives closed pieces; caps go to sub-mesh 1, the original sub-meshes keep their indices.
// Topology is found by welding equal positions, so meshes split along uv or normal seams cut cleanly;
// loops inside loops (holes) are bridged before triangulating.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df {

class MeshCutter {
public:
    enum Side { kBelow = 1, kAbove = 2, kBoth = 3 };
    static constexpr int kCapSubMesh = 1;

    struct Result {
        std::shared_ptr<Mesh> below;  // null when nothing lies below
        std::shared_ptr<Mesh> above;  // null when nothing lies above
    };

    static Result Cut(const Mesh& mesh, const Plane& localPlane, int sides = kBoth, bool cap = true);

    // The plane as seen in the space a matrix maps into world space (handles scale and shear).
    static Plane ToLocal(const Plane& worldPlane, const Mat4& localToWorld);
};

}  // namespace df
