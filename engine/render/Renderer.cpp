/*
 * Maintains a renderer's material slots, growing the list on demand, and converts local boxes to
 * world-space ones.
 */
#include "engine/render/Renderer.h"

namespace df {

void Renderer::SetMaterial(MaterialPtr material) {
    if (materials_.empty())
        materials_.push_back(std::move(material));
    else
        materials_[0] = std::move(material);
}

MaterialPtr Renderer::GetMaterial(int index) const {
    if (index < 0 || index >= static_cast<int>(materials_.size())) return nullptr;
    return materials_[static_cast<std::size_t>(index)];
}

void Renderer::SetMaterial(int index, MaterialPtr material) {
    if (index < 0) return;
    // Slots opened on the way hold null: setting index 2 on an empty list leaves 0 and 1 null.
    if (index >= static_cast<int>(materials_.size())) materials_.resize(static_cast<std::size_t>(index) + 1);
    materials_[static_cast<std::size_t>(index)] = std::move(material);
}

Bounds TransformBounds(const Bounds& local, const Mat4& m) {
    // Centre moves as a point; each extent axis adds its absolute image (exact for boxes).
    const Vec3 c = Vec3(m * Vec4(local.center, 1));
    Vec3 e(0);
    for (int col = 0; col < 3; ++col) {
        const Vec3 axis = Vec3(m[col]) * local.extents[col];
        // Without abs, opposite signs would cancel. Extents (2, 1, 1) turned 90 degrees about z
        // add (0, 2, 0), (1, 0, 0) and (0, 0, 1), giving (1, 2, 1).
        e += glm::abs(axis);
    }
    return {c, e};
}

}  // namespace df
