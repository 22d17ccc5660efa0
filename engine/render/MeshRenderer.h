#pragma once
// Draws the mesh of the object's MeshFilter, sub-mesh i with material i.

#include "engine/render/Renderer.h"

namespace df {

class MeshRenderer : public Renderer {
public:
    // The mesh bounds (as last recalculated) carried into world space; a zero box at the object's
    // position when there is no mesh.
    Bounds bounds() const override;
};

}  // namespace df
