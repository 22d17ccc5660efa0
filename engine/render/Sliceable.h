#pragma once
// Marks an object whose mesh can be cut in two; whoever finds it (a ray hit on it or a child) gives it
// the plane. The pieces are placed as MeshSlicer places them.

#include "engine/core/Component.h"
#include "engine/render/MeshSlicer.h"

namespace df {

class Sliceable : public Component {
public:
    MaterialPtr capMaterial;  // the cut faces; null keeps material 1 of the object (or 0)

    MeshSlicer::Result Slice(const Plane& worldPlane) {
        return MeshSlicer::Slice(*gameObject(), worldPlane, capMaterial);
    }
};

}  // namespace df
