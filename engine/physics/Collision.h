#pragma once
// What a collision-stay callback is told about the other side of a contact.

#include "engine/core/Math.h"

namespace df {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* gameObject = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};  // points towards the receiver
    Vec3 relativeVelocity{0.0f};

    Transform* transform() const;
};

}  // namespace df
