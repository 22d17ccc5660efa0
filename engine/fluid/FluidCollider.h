#pragma once
// Makes the shape of the object's Collider solid for the fluid. Every fluid solver sees every enabled
// fluid collider; its contacts name it through the solver's collider table.

#include <vector>

#include "engine/core/Component.h"

namespace df {

class Collider;

class FluidCollider : public Component {
public:
    float friction = 0.3f;

    // The physics collider on the same object whose shape and pose this follows.
    Collider* source() const;

    void OnEnable() override;
    void OnDisable() override;

    // Enabled fluid colliders in the order they were enabled.
    static const std::vector<FluidCollider*>& All();
};

}  // namespace df
