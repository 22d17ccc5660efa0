#pragma once
// Scene queries and settings of the physics world.

#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace df {

class Camera;
class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f};
    float distance = 0.0f;

    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The closest collider (triggers included) the ray enters within maxDistance; the direction need not
    // be of unit length. A collider the ray starts inside is not hit.
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity);
    // Every collider the ray enters within maxDistance, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = kInfinity);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity);
    // The ray from a screen point (pixels, origin bottom left) through the camera.
    static bool RaycastFromScreen(const Camera& camera, const Vec2& screenPoint, RaycastHit& hit,
                                  float maxDistance = kInfinity);

    static Vec3 gravity();
    static void SetGravity(const Vec3& gravity);
};

}  // namespace df
