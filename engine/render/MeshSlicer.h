#pragma once
// Cuts an object's mesh by a world plane into two closed pieces. The pieces are new objects, made the
// last two children of the target's parent in this order: "Tail" (the side the plane's normal points
// away from), then "Head". They take the target's local pose, layer, tag and materials, with the cut
// faces on sub-mesh 1 drawn by material 1 (the cap material when one is given). The target itself
// is left as it is; the caller hides or destroys it.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace df {

class MeshSlicer {
public:
    struct Result {
        GameObject* tail = nullptr;
        GameObject* head = nullptr;
        explicit operator bool() const { return tail && head; }
    };

    // Nothing is created (and a warning is logged) when the target has no mesh or the plane misses it.
    static Result Slice(GameObject& target, const Plane& worldPlane, MaterialPtr capMaterial = nullptr);
};

}  // namespace df
