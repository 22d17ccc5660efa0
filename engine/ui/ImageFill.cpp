/*
 * Turns a fill method, origin and amount into the polygon of the rectangle that is covered, with
 * area and containment tests for the result. FillPolygon settles empty, full and straight fills
 * itself and leaves the rest to Radial, which sweeps from the pivot and angle that RadialSweep
 * picks. A radial polygon starts with its pivot, and FanContains relies on the first point being
 * the centre of the fan.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace df {
namespace {

constexpr float kEps = 1e-6f;

// Describes a clockwise fill; Radial shifts the start for a counter-clockwise one.
struct Sweep {
    Vec2 pivot;
    float start;  // degrees, counter-clockwise from +x
    float span;   // degrees the full fill covers
};

Sweep RadialSweep(const Vec2& mn, const Vec2& mx, FillMethod method, int origin) {
    const Vec2 c = (mn + mx) * 0.5f;
    // Each entry is the pivot and the direction a clockwise fill starts from.
    switch (method) {
        case FillMethod::Radial90:
            // Only the low two bits of origin count, so 4 acts as 0 and every value has an entry.
            // For 0 the fill turns about the minimum corner from +y at 90 degrees down to +x at 0.
            switch (origin & 3) {
                case 0:
                    return {{mn.x, mn.y}, 90, 90};
                case 1:
                    return {{mn.x, mx.y}, 0, 90};
                case 2:
                    return {{mx.x, mx.y}, 270, 90};
                default:
                    return {{mx.x, mn.y}, 180, 90};
            }
        case FillMethod::Radial180:
            switch (origin & 3) {
                case 0:
                    return {{c.x, mn.y}, 180, 180};
                case 1:
                    return {{mn.x, c.y}, 90, 180};
                case 2:
                    return {{c.x, mx.y}, 0, 180};
                default:
                    return {{mx.x, c.y}, 270, 180};
            }
        default:
            switch (origin & 3) {
                case 0:
                    return {c, 270, 360};
                case 1:
                    return {c, 0, 360};
                case 2:
                    return {c, 90, 360};
                default:
                    return {c, 180, 360};
            }
    }
}

// fmod keeps the sign of its input, so -90 comes out as -90 and is lifted to 270.
float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

// Where a ray from a point inside (or on the edge of) the rectangle leaves it.
Vec2 Exit(const Vec2& mn, const Vec2& mx, const Vec2& p, float degrees) {
    const float r = glm::radians(degrees);
    const Vec2 d(std::cos(r), std::sin(r));
    // The nearest side ahead of the ray is where it leaves. Directions almost parallel to a side
    // skip that side, which avoids dividing by nearly zero.
    float t = 1e30f;
    if (d.x > kEps) t = std::min(t, (mx.x - p.x) / d.x);
    if (d.x < -kEps) t = std::min(t, (mn.x - p.x) / d.x);
    if (d.y > kEps) t = std::min(t, (mx.y - p.y) / d.y);
    if (d.y < -kEps) t = std::min(t, (mn.y - p.y) / d.y);
    return p + d * std::max(t, 0.0f);
}

std::vector<Vec2> Box(const Vec2& mn, const Vec2& mx) {
    return {mn, {mn.x, mx.y}, mx, {mx.x, mn.y}};
}

std::vector<Vec2> Radial(const Vec2& mn, const Vec2& mx, FillMethod method, int origin, float amount,
                         bool clockwise) {
    Sweep s = RadialSweep(mn, mx, method, origin);
    float sign = -1.0f;
    if (!clockwise) {
        sign = 1.0f;
        // The counter-clockwise fill begins at the other end of the same range: 90 down to 0
        // becomes 0 up to 90. A full circle starts at the same angle both ways.
        if (s.span < 360.0f) s.start -= s.span;
    }
    const float sweep = s.span * amount;
    std::vector<std::pair<float, Vec2>> corners;
    // Corners strictly inside the sweep become vertices, ordered by their angle from the start. A
    // quarter of a square, clockwise from straight down, sweeps 270 to 180 degrees; the minimum
    // corner lies at offset 45, so the polygon is centre, bottom middle, that corner, left middle.
    // A corner at the pivot has no angle and is skipped, and the margins keep corners at either
    // end from repeating the exit points.
    for (const Vec2& corner : Box(mn, mx)) {
        if (glm::length(corner - s.pivot) < kEps) continue;
        const float angle = glm::degrees(std::atan2(corner.y - s.pivot.y, corner.x - s.pivot.x));
        const float offset = Wrap360(sign > 0 ? angle - s.start : s.start - angle);
        if (offset > 1e-3f && offset < sweep - 1e-3f) corners.push_back({offset, corner});
    }
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> poly{s.pivot, Exit(mn, mx, s.pivot, s.start)};
    for (const auto& c : corners) poly.push_back(c.second);
    poly.push_back(Exit(mn, mx, s.pivot, s.start + sign * sweep));
    return poly;
}

float Cross(const Vec2& a, const Vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// A point is outside only when it lies clearly on different sides of the edges, so either winding
// works and points on an edge count as inside.
bool InTriangle(const Vec2& p, const Vec2& a, const Vec2& b, const Vec2& c) {
    const float d1 = Cross(b - a, p - a), d2 = Cross(c - b, p - b), d3 = Cross(a - c, p - c);
    const float tol = 1e-4f;
    const bool hasNeg = d1 < -tol || d2 < -tol || d3 < -tol;
    const bool hasPos = d1 > tol || d2 > tol || d3 > tol;
    return !(hasNeg && hasPos);
}

}  // namespace

std::vector<Vec2> FillPolygon(const Vec2& mn, const Vec2& mx, FillMethod method, int origin, float amount,
                              bool clockwise) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f || mx.x <= mn.x || mx.y <= mn.y) return {};
    // Returns the plain box here, since a full circle would start and end on the same ray.
    if (amount >= 1.0f) return Box(mn, mx);
    const Vec2 size = mx - mn;
    switch (method) {
        case FillMethod::Horizontal:
            // Any origin other than Right fills from the left; the vertical case likewise falls
            // back to the bottom.
            if (origin == static_cast<int>(OriginHorizontal::Right))
                return Box({mx.x - size.x * amount, mn.y}, mx);
            return Box(mn, {mn.x + size.x * amount, mx.y});
        case FillMethod::Vertical:
            if (origin == static_cast<int>(OriginVertical::Top))
                return Box({mn.x, mx.y - size.y * amount}, mx);
            return Box(mn, {mx.x, mn.y + size.y * amount});
        default:
            return Radial(mn, mx, method, origin, amount, clockwise);
    }
}

// Shoelace formula: the modulo closes the outline, and the absolute value makes the winding
// irrelevant. An empty polygon gives 0.
float PolygonArea(const std::vector<Vec2>& poly) {
    float twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) twice += Cross(poly[i], poly[(i + 1) % poly.size()]);
    return std::fabs(twice) * 0.5f;
}

// Tests the triangles that share the first point. Fewer than three points form no triangle and
// contain nothing.
bool FanContains(const std::vector<Vec2>& poly, const Vec2& p) {
    for (std::size_t i = 1; i + 1 < poly.size(); ++i)
        if (InTriangle(p, poly[0], poly[i], poly[i + 1])) return true;
    return false;
}

}  // namespace df
