#pragma once
// Where a widget's local space lands on the screen: p_screen = m * p_local + t. The screen-space
// canvas draws without perspective, so dropping z of the result gives the pixel.

#include "engine/core/Math.h"

namespace df {

struct ScreenAffine {
    glm::mat3 m{1.0f};
    Vec3 t{0.0f};

    static ScreenAffine FromTRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
    ScreenAffine operator*(const ScreenAffine& local) const { return {m * local.m, m * local.t + t}; }
    // This followed by a local pose; cheap for the usual unrotated widget.
    ScreenAffine Then(const Vec3& position, const Quat& rotation, const Vec3& scale) const;
    Vec2 Apply(const Vec2& local) const { return Vec2(m[0]) * local.x + Vec2(m[1]) * local.y + Vec2(t); }
    // The local point under a screen point, in the widget's plane; false when the widget is flattened
    // to nothing on screen (scale 0), which is never hit.
    bool Invert(const Vec2& screen, Vec2& local) const;
};

// An axis-aligned screen rectangle; masks clip by it.
struct ScreenRect {
    Vec2 min{-1e30f};
    Vec2 max{1e30f};
    bool Contains(const Vec2& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    ScreenRect Intersect(const ScreenRect& o) const { return {glm::max(min, o.min), glm::min(max, o.max)}; }
};

}  // namespace df
