#pragma once
// Cuts off the part of an object's mesh that lies beyond a world plane (the side its normal points to)
// as a new closed object under a given parent, keeping the target's world pose. The target is left
// whole, so it can be cut again further along.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"

namespace df {

class MeshSplitter {
public:
    struct Result {
        GameObject* piece = nullptr;
        std::string error;  // why there is no piece
        explicit operator bool() const { return piece != nullptr; }
    };

    static Result Split(GameObject& target, const Plane& worldPlane, Transform* parent,
                        MaterialPtr capMaterial = nullptr);
};

}  // namespace df
