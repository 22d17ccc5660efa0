#pragma once
// A convex collider made from a mesh's vertices (the hull of the points).

#include <vector>

#include "engine/physics/Collider.h"

namespace df {

class Mesh;

class MeshCollider : public Collider {
public:
    void SetPoints(std::vector<Vec3> points);
    void SetMesh(const Mesh& mesh);
    const std::vector<Vec3>& points() const { return points_; }

    Shape BuildShape(const Vec3& scale) const override;

private:
    std::vector<Vec3> points_;
    mutable Vec3 hullScale_{0.0f};
    mutable std::shared_ptr<const ConvexHull> hull_;
};

}  // namespace df
