#pragma once
// Collision shapes shared by the rigid-body world and the fluid solver. Every query works in world space
// through a Pose; shapes themselves are described in their own frame.

#include <limits>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace df {

struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    glm::vec3 TransformPoint(const glm::vec3& p) const { return position + rotation * p; }
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation * d; }
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const { return glm::conjugate(rotation) * (p - position); }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::conjugate(rotation) * d; }
    Pose operator*(const Pose& local) const { return {TransformPoint(local.position), rotation * local.rotation}; }
};

struct Aabb {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};

    glm::vec3 Center() const { return (min + max) * 0.5f; }
    glm::vec3 Extents() const { return (max - min) * 0.5f; }
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    bool Contains(const glm::vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    Aabb Expanded(float margin) const { return {min - glm::vec3(margin), max + glm::vec3(margin)}; }
};

// Planes (n, w) with dot(n, p) <= w inside; built once from the mesh's points.
struct ConvexHull {
    std::vector<glm::vec3> points;
    std::vector<glm::vec4> planes;

    static std::shared_ptr<const ConvexHull> Build(const std::vector<glm::vec3>& points);
};

struct OrientedBox {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 halfExtents{0.5f};
};

enum class ShapeType { Box, Sphere, Capsule, ConvexMesh, Container };

// A container is a solid made of boxes (floor and walls), so a mould cavity or a cup holds liquid: walls
// are thick, and the fluid also checks each particle's path against them.
struct Shape {
    ShapeType type = ShapeType::Box;
    glm::vec3 center{0.0f};  // offset of the shape in its pose's frame
    glm::vec3 halfExtents{0.5f};
    float radius = 0.5f;
    float height = 2.0f;  // capsule: total height along local Y, caps included
    std::shared_ptr<const ConvexHull> hull;
    std::shared_ptr<const std::vector<OrientedBox>> parts;

    static Shape MakeBox(const glm::vec3& halfExtents, const glm::vec3& center = glm::vec3(0.0f));
    static Shape MakeSphere(float radius, const glm::vec3& center = glm::vec3(0.0f));
    static Shape MakeCapsule(float radius, float height, const glm::vec3& center = glm::vec3(0.0f));
    static Shape MakeConvexMesh(const std::vector<glm::vec3>& points);
    // Open-topped box cavity: inner half sizes along x and z, inner depth, wall thickness; the inner floor
    // is at local y = 0.
    static Shape MakeBoxCup(float innerHalfX, float innerHalfZ, float depth, float wall);
    // Open-topped round cup made of `segments` wall boxes around local Y; inner floor at y = 0.
    static Shape MakeRoundCup(float innerRadius, float depth, float wall, int segments = 16);
    static Shape MakeContainer(std::vector<OrientedBox> parts);

    float CapsuleHalfSegment() const { return glm::max(0.0f, height * 0.5f - radius); }
};

struct ShapeRayHit {
    float distance = 0.0f;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
};

// Signed distance from the shape's surface (negative inside) and the outward normal there. Exact for
// boxes, spheres and capsules; for convex meshes and containers it never overestimates.
float ShapeSignedDistance(const Shape& shape, const Pose& pose, const glm::vec3& point, glm::vec3* normal);
// The same for a point already in the shape's own frame; the normal is in that frame too. Only distances
// under `below` are needed exactly: a point at least that far gets infinity, often sooner.
float ShapeLocalDistance(const Shape& shape, const glm::vec3& localPoint, glm::vec3* normal,
                         float below = std::numeric_limits<float>::infinity());

// Nearest entry of the ray into the shape within maxDistance. A ray that starts inside misses, so a cast
// from inside a collider reports what lies beyond it.
bool ShapeRaycast(const Shape& shape, const Pose& pose, const glm::vec3& origin, const glm::vec3& direction,
                  float maxDistance, ShapeRayHit* hit);

Aabb ShapeBounds(const Shape& shape, const Pose& pose);

// Signed distance to an axis-aligned box centred at the origin, with the outward normal.
float BoxSignedDistance(const glm::vec3& halfExtents, const glm::vec3& point, glm::vec3* normal);
// The same where only distances under `below` matter: a point farther gets infinity, often sooner.
float BoxSignedDistance(const glm::vec3& halfExtents, const glm::vec3& point, glm::vec3* normal, float below);

// Points (with radii) on a moving body's shape that are tested against other shapes for contacts.
struct Probe {
    glm::vec3 local{0.0f};
    float radius = 0.0f;
    bool corner = false;  // a box's corner: against flat faces the corners alone carry the box
};
void ShapeProbes(const Shape& shape, std::vector<Probe>& out);

// Volume-ish inertia of the shape's box, per unit mass, along its local axes.
glm::vec3 ShapeUnitInertia(const Shape& shape);

}  // namespace df
