/*
 * Builds, chains and inverts the affine maps that carry a widget's local points to the screen. A
 * pose applies scale first, then rotation, then position, so a parent's map is multiplied on the
 * left of its child's.
 */
#include "engine/ui/ScreenAffine.h"

#include <cmath>

namespace df {

ScreenAffine ScreenAffine::FromTRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    ScreenAffine a;
    const bool unrotated =
        rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
    a.m = unrotated ? glm::mat3(1.0f) : glm::mat3_cast(rotation);
    a.m[0] *= scale.x;
    a.m[1] *= scale.y;
    a.m[2] *= scale.z;
    a.t = position;
    return a;
}

// An unrotated pose needs no matrix product: scaling the parent's columns gives the same result as
// multiplying by a diagonal matrix.
ScreenAffine ScreenAffine::Then(const Vec3& position, const Quat& rotation, const Vec3& scale) const {
    const bool unrotated =
        rotation.w == 1.0f && rotation.x == 0.0f && rotation.y == 0.0f && rotation.z == 0.0f;
    if (!unrotated) return *this * FromTRS(position, rotation, scale);
    ScreenAffine a;
    a.m[0] = m[0] * scale.x;
    a.m[1] = m[1] * scale.y;
    a.m[2] = m[2] * scale.z;
    a.t = m * position + t;
    return a;
}

// Solves the 2x2 system of x and y by Cramer's rule, taking the local point to lie at z = 0. The
// determinant is also near zero for a widget turned edge-on, not just for scale 0.
bool ScreenAffine::Invert(const Vec2& screen, Vec2& local) const {
    const float a = m[0][0], c = m[0][1], b = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    const Vec2 p = screen - Vec2(t);
    local = Vec2(d * p.x - b * p.y, -c * p.x + a * p.y) / det;
    return true;
}

}  // namespace df
