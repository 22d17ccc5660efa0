#include "engine/physics/MeshCollider.h"

#include "engine/render/Mesh.h"

namespace df {

void MeshCollider::SetPoints(std::vector<Vec3> points) {
    points_ = std::move(points);
    hull_.reset();
    ShapeChanged();
}

void MeshCollider::SetMesh(const Mesh& mesh) { SetPoints(mesh.vertices); }

Shape MeshCollider::BuildShape(const Vec3& scale) const {
    // The hull is built once per scale: pieces share meshes but rarely change size.
    if (!hull_ || hullScale_ != scale) {
        std::vector<Vec3> scaled;
        scaled.reserve(points_.size());
        for (const auto& p : points_) scaled.push_back(p * scale);
        hull_ = ConvexHull::Build(scaled);
        hullScale_ = scale;
    }
    Shape shape;
    shape.type = ShapeType::ConvexMesh;
    shape.hull = hull_;
    return shape;
}

}  // namespace df
