/*
 * Stores the points of a polyline and converts them to world space on request when they are kept
 * in local space. Bounds are computed from the converted points at each call, so they follow the
 * transform without any update step.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace df {

void LineRenderer::SetPositionCount(int count) {
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)));
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vec3(0);
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<std::size_t>(index)] = p;
}

Vec3 LineRenderer::WorldPosition(int index) const {
    const Vec3 p = GetPosition(index);
    return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return {transform().position(), Vec3(0)};
    Vec3 mn = WorldPosition(0), mx = mn;
    for (int i = 1; i < positionCount(); ++i) {
        const Vec3 p = WorldPosition(i);
        mn = glm::min(mn, p);
        mx = glm::max(mx, p);
    }
    // Padding every axis by half the larger width covers the strip whichever way it faces: widths
    // 0.1 and 0.3 pad by 0.15.
    const float halfWidth = std::max(startWidth, endWidth) * 0.5f;
    return Bounds::FromMinMax(mn - Vec3(halfWidth), mx + Vec3(halfWidth));
}

}  // namespace df
