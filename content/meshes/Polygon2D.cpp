/*
 * Plane geometry on closed outlines, held as point lists whose last point joins back to the first.
 * Everything rests on the sign of a cross product: positive means a left turn, so
 * counter-clockwise outlines have positive area and their outward side lies to the right of each
 * edge. Triangulation accepts either winding, whereas the corner normals and insets assume
 * counter-clockwise input. Insetting first moves every corner, then collapses the small loops this
 * can create; clipping ends by dropping repeated points. No state is kept between calls.
 */
#include "content/meshes/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace df::polygon {
namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Twice the signed area of abc: (0,0), (1,0), (1,1) gives 1, and moving the last point to (1,-1)
// gives -1.
float Orient(Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, c - a);
}

// Only a bounding box test, so it is meaningful only once p is known to be collinear with a and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// The strict sign test finds proper crossings; the second part catches end points resting on the
// other segment and collinear overlap. A shared end point therefore counts as touching.
bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float o1 = Orient(a, b, c), o2 = Orient(a, b, d), o3 = Orient(c, d, a), o4 = Orient(c, d, b);
    if (((o1 > 0 && o2 < 0) || (o1 < 0 && o2 > 0)) && ((o3 > 0 && o4 < 0) || (o3 < 0 && o4 > 0))) return true;
    constexpr float eps = 1e-9f;
    return (std::fabs(o1) < eps && OnSegment(a, b, c)) || (std::fabs(o2) < eps && OnSegment(a, b, d)) ||
           (std::fabs(o3) < eps && OnSegment(c, d, a)) || (std::fabs(o4) < eps && OnSegment(c, d, b));
}

// Inside or on the boundary: a vertex lying on the ear's new diagonal blocks it too, or the clip
// would leave a sliver of three points in a row. Copies of the ear's own corners are skipped by the caller.
bool InsideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    constexpr float eps = 1e-9f;
    return Orient(a, b, p) >= -eps && Orient(b, c, p) >= -eps && Orient(c, a, p) >= -eps;
}

}  // namespace

// Shoelace sum: the counter-clockwise unit square adds up to 2, halved to 1. Clockwise order gives
// the same size with a minus sign.
float SignedArea(const Outline& o) {
    float area = 0;
    for (std::size_t i = 0, n = o.size(); i < n; ++i) area += Cross(o[i], o[(i + 1) % n]);
    return area * 0.5f;
}

bool IsSimple(const Outline& o) {
    const std::size_t n = o.size();
    if (n < 3) return false;
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = o[i], b = o[(i + 1) % n];
        if (glm::length(b - a) < 1e-7f) return false;
        for (std::size_t j = i + 1; j < n; ++j) {
            // Adjacent edges share a corner and would always report a touch; the last edge is also
            // adjacent to edge 0.
            const bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            if (neighbours) continue;
            if (SegmentsTouch(a, b, o[j], o[(j + 1) % n])) return false;
        }
    }
    return true;
}

// Even-odd rule: each edge crossed by a ray from p towards +x flips the answer.
bool Contains(const Outline& o, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, n = o.size(), j = n - 1; i < n; j = i++) {
        const Vec2 a = o[i], b = o[j];
        // Comparing both ends with the same strict test counts a vertex at the ray's height once,
        // and rules out horizontal edges, so the division never meets a zero height.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// An empty outline leaves the 1e30 start value, and -1e30 in Max, so the resulting box is
// inverted.
Vec2 Min(const Outline& o) {
    Vec2 m(1e30f);
    for (const Vec2& p : o) m = glm::min(m, p);
    return m;
}

Vec2 Max(const Outline& o) {
    Vec2 m(-1e30f);
    for (const Vec2& p : o) m = glm::max(m, p);
    return m;
}

// Ear clipping: repeatedly cuts off a convex corner whose triangle holds no other remaining point.
// The result indexes the outline as passed in, with counter-clockwise triangles even for clockwise
// input; n points give n - 2 triangles. Fewer than three points, or no ear found, gives an empty
// list.
std::vector<std::uint32_t> Triangulate(const Outline& outline) {
    std::vector<std::uint32_t> result;
    const std::size_t n = outline.size();
    if (n < 3) return result;
    std::vector<std::uint32_t> left(n);
    for (std::size_t i = 0; i < n; ++i) left[i] = static_cast<std::uint32_t>(i);
    if (SignedArea(outline) < 0) std::reverse(left.begin(), left.end());
    result.reserve((n - 2) * 3);
    std::size_t guard = 0;
    std::size_t i = 0;
    while (left.size() > 3) {
        const std::size_t m = left.size();
        const std::uint32_t ia = left[(i + m - 1) % m], ib = left[i % m], ic = left[(i + 1) % m];
        const Vec2 a = outline[ia], b = outline[ib], c = outline[ic];
        bool ear = Orient(a, b, c) > 1e-12f;
        for (std::size_t k = 0; ear && k < m; ++k) {
            const std::uint32_t ik = left[k];
            if (ik == ia || ik == ib || ik == ic) continue;
            const Vec2 p = outline[ik];
            // Points at the same position under another index, as where a bridge into a hole is
            // walked twice, must not block the ear.
            if (p == a || p == b || p == c) continue;
            if (InsideTriangle(p, a, b, c)) ear = false;
        }
        if (ear) {
            result.insert(result.end(), {ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i % m));
            guard = 0;
            // After the erase, i already names the following corner; it wraps only when the last
            // entry was removed.
            if (i >= left.size()) i = 0;
            continue;
        }
        i = (i + 1) % m;
        // A full lap without an ear: the outline was not simple.
        if (++guard > m) return {};
    }
    result.insert(result.end(), {left[0], left[1], left[2]});
    return result;
}

// Averages the outward normals of the two edges at each corner. A zero-length edge contributes
// nothing, and where the two cancel at a full reversal the outgoing edge's normal is used.
std::vector<Vec2> CornerNormals(const Outline& o) {
    const std::size_t n = o.size();
    std::vector<Vec2> normals(n);
    auto edgeNormal = [&](std::size_t i) {
        const Vec2 e = o[(i + 1) % n] - o[i];
        const float len = glm::length(e);
        return len > 0 ? Vec2(e.y, -e.x) / len : Vec2(0);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 sum = edgeNormal((i + n - 1) % n) + edgeNormal(i);
        const float len = glm::length(sum);
        normals[i] = len > 1e-6f ? sum / len : edgeNormal(i);
    }
    return normals;
}

// Moves each corner inwards along its mitre, keeping count and order. At a square corner cosHalf
// is about 0.707, so the corner travels about 1.414 times the distance. Consecutive points must
// differ, since normalising a zero-length edge yields NaN.
Outline Inset(const Outline& o, float distance) {
    const std::size_t n = o.size();
    Outline result(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 e0 = o[i] - o[(i + n - 1) % n], e1 = o[(i + 1) % n] - o[i];
        const Vec2 n0 = glm::normalize(Vec2(e0.y, -e0.x)), n1 = glm::normalize(Vec2(e1.y, -e1.x));
        Vec2 mitre = n0 + n1;
        const float len = glm::length(mitre);
        mitre = len > 1e-6f ? mitre / len : n1;
        // Keeps the offset from each edge at `distance`, at most twice that along the mitre.
        const float cosHalf = std::max(glm::dot(mitre, n1), 0.5f);
        result[i] = o[i] - mitre * (distance / cosHalf);
    }
    return result;
}

// Insets, then removes local loops by moving every vertex of a loop onto the point where its two
// edges cross. Vertices are merged in place rather than erased, so index i still matches
// outline[i] and rings can be joined one to one.
Outline InsetRing(const Outline& outline, float distance) {
    Outline q = Inset(outline, distance);
    const std::size_t n = q.size();
    constexpr std::size_t kWindow = 16;
    for (int pass = 0; pass < 4; ++pass) {
        bool changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec2 a = q[i], b = q[(i + 1) % n];
            // Starts at 2 to skip the adjacent edge, and k + 1 < n skips the one adjacent round
            // the back. Loops spanning more than the window stay.
            for (std::size_t k = 2; k < kWindow && k + 1 < n; ++k) {
                const std::size_t j = i + k;
                const Vec2 c = q[j % n], d = q[(j + 1) % n];
                const float den = Cross(b - a, d - c);
                if (std::fabs(den) < 1e-12f) continue;
                const float t = Cross(c - a, d - c) / den, u = Cross(c - a, b - a) / den;
                if (t <= 0 || t >= 1 || u <= 0 || u >= 1) continue;
                const Vec2 x = a + (b - a) * t;
                // With i = 4 and k = 2, edges 4-5 and 6-7 cross, so vertices 5 and 6 both land on
                // x.
                for (std::size_t m = i + 1; m <= j; ++m) q[m % n] = x;
                changed = true;
                break;
            }
        }
        if (!changed) break;
    }
    return q;
}

// Keeps the side where dot(normal, p) <= offset. The normal need not be unit length, as only signs
// and a ratio of distances are used.
Outline ClipHalfPlane(const Outline& o, Vec2 normal, float offset) {
    Outline result;
    const std::size_t n = o.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = o[i], b = o[(i + 1) % n];
        const float da = glm::dot(normal, a) - offset, db = glm::dot(normal, b) - offset;
        if (da <= 0) result.push_back(a);
        // Strict signs, because a point exactly on the line was already kept above. With da = -1
        // and db = 3 the cut lies a quarter of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) result.push_back(a + (b - a) * (da / (da - db)));
    }
    return WithoutDuplicates(result);
}

// Measures each gap from the last point kept, not the previous input point. Trimming the closing
// duplicate from the back preserves the first point, which callers may rely on as a fixed corner.
Outline WithoutDuplicates(const Outline& o, float minGap) {
    Outline result;
    for (const Vec2& p : o)
        if (result.empty() || glm::length(p - result.back()) > minGap) result.push_back(p);
    while (result.size() > 1 && glm::length(result.front() - result.back()) <= minGap) result.pop_back();
    return result;
}

}  // namespace df::polygon
