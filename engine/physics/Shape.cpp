/*
 * Answers geometric questions about boxes, spheres, capsules, convex hulls and containers built
 * from oriented boxes: signed distance, ray hit, bounds, contact probes and inertia. The factories
 * fill a Shape, and ConvexHull::Build works out hull planes once for later queries to read.
 * Distance and ray queries work in the shape's frame relative to its center, switch on the type
 * and turn the normal back for world-space callers. Distances are negative inside, and normals
 * point outwards. Ray directions must have unit length, because the sphere test leaves the squared
 * length out of its quadratic.
 */
#include "engine/physics/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace df {
namespace {

constexpr float kHullEpsilon = 1e-4f;
// Build tries every triple of points against all points, so this cap bounds its cost: 40 points
// make 9880 triples.
constexpr std::size_t kMaxHullPoints = 40;

// With `below` finite, a point clearly farther outside than `below` is answered with infinity, before the
// square root and the normal; anything nearer gets the exact distance.
// Inlined into every caller: contact probes ask it thousands of times a step.
[[gnu::always_inline]] inline float BoxDistance(const glm::vec3& halfExtents, const glm::vec3& p,
                                                glm::vec3* normal,
                                                float below = std::numeric_limits<float>::infinity()) {
    // Each component of q is the signed distance past the nearer face on that axis. With half
    // extents 1 and p = (4, 5, 0), q is (3, 4, -1), outside is (3, 4, 0), and the result is 5 with
    // normal (0.6, 0.8, 0).
    const glm::vec3 q = glm::abs(p) - halfExtents;
    const glm::vec3 outside = glm::max(q, glm::vec3(0.0f));
    if (below < std::numeric_limits<float>::infinity()) {
        const float outside2 = glm::dot(outside, outside);
        // A limit of zero or less rejects any outside point before the squared test, since
        // squaring would lose the sign. The small factor lets points right at the limit fall
        // through to the exact distance.
        if (outside2 > 0.0f && (below <= 0.0f || outside2 > below * below * (1.0f + 1e-5f)))
            return std::numeric_limits<float>::infinity();
    }
    const float outsideLength = glm::length(outside);
    if (outsideLength > 0.0f) {
        if (normal) *normal = outside * glm::sign(p) / outsideLength;
        return outsideLength;
    }
    // Inside or on the surface no component of q is positive, so the largest one is the shortest
    // way out. For half extents 1 and p = (0.9, 0, 0) that is -0.1 through the +x face; ties keep
    // the earlier axis.
    int axis = 0;
    if (q.y > q[axis]) axis = 1;
    if (q.z > q[axis]) axis = 2;
    if (normal) {
        *normal = glm::vec3(0.0f);
        (*normal)[axis] = p[axis] >= 0.0f ? 1.0f : -1.0f;
    }
    return q[axis];
}

// Slab test: the ray is inside from its latest entry on any axis to its earliest exit. With h = 1
// on all axes, a start at (-3, 0, 0) and direction +x give enter 2, exit 4 and a normal along -x.
bool BoxRaycast(const glm::vec3& h, const glm::vec3& o, const glm::vec3& d, float maxDistance, float* t,
                glm::vec3* normal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces cannot cross them, so it either misses outright or
        // the axis sets no limit. This also avoids dividing by zero.
        if (std::abs(d[a]) < 1e-12f) {
            if (o[a] < -h[a] || o[a] > h[a]) return false;
            continue;
        }
        float t0 = (-h[a] - o[a]) / d[a];
        float t1 = (h[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            enterAxis = a;
        }
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    // enterAxis is still -1 if the direction is zero on all axes. A negative enter means the start
    // is inside or the box lies behind, and neither is a hit; a start exactly on the entry face
    // gives 0 and is one.
    if (enterAxis < 0 || enter < 0.0f || enter > maxDistance) return false;
    *t = enter;
    *normal = glm::vec3(0.0f);
    (*normal)[enterAxis] = d[enterAxis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

// Takes the nearer root of t*t + 2*b*t + cc = 0. With r = 1 at the origin, a start at (-3, 0, 0)
// and direction +x, b is -3, cc is 8, disc is 1 and t is 2. No maximum distance is applied, so
// callers must compare t themselves.
bool SphereRaycast(const glm::vec3& c, float r, const glm::vec3& o, const glm::vec3& d, float* t) {
    const glm::vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // starts inside
    // From outside, a positive b means the ray leads away from the centre, and both roots would
    // lie behind the start.
    if (b > 0.0f) return false;
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    *t = -b - std::sqrt(disc);
    return true;
}

glm::vec3 ClosestOnSegment(const glm::vec3& a, const glm::vec3& b, const glm::vec3& p) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A segment of no length, as in a capsule no taller than its diameter, would divide by zero
    // below.
    if (len2 <= 0.0f) return a;
    const float s = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

// The hull of many points is approximated by their extreme points along fixed directions.
std::vector<glm::vec3> ReduceHullPoints(const std::vector<glm::vec3>& points) {
    if (points.size() <= kMaxHullPoints) return points;
    std::vector<glm::vec3> kept;
    const float golden = 3.14159265f * (3.0f - std::sqrt(5.0f));
    for (std::size_t i = 0; i < kMaxHullPoints; ++i) {
        // A golden-angle spiral spreads the directions evenly over the sphere: y runs from 0.975
        // down to -0.975, and ring is the circle's radius at that height.
        const float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(kMaxHullPoints);
        const float ring = std::sqrt(std::max(0.0f, 1.0f - y * y));
        const float a = golden * static_cast<float>(i);
        const glm::vec3 dir(std::cos(a) * ring, y, std::sin(a) * ring);
        const glm::vec3* best = &points[0];
        for (const auto& p : points)
            if (glm::dot(p, dir) > glm::dot(*best, dir)) best = &p;
        // One point can be the extreme for several directions, so fewer than kMaxHullPoints may be
        // kept.
        const bool duplicate = std::any_of(kept.begin(), kept.end(),
                                           [&](const glm::vec3& k) { return glm::distance(k, *best) < 1e-6f; });
        if (!duplicate) kept.push_back(*best);
    }
    return kept;
}

// Coplanar triples yield the same plane again and again. The four corners of a cube face form four
// triples but must leave one plane, so near-equal normals with near-equal offsets are merged.
void AddPlane(std::vector<glm::vec4>& planes, const glm::vec3& n, float w) {
    for (const auto& p : planes)
        if (glm::dot(glm::vec3(p), n) > 0.9999f && std::abs(p.w - w) < kHullEpsilon) return;
    planes.emplace_back(n, w);
}

}  // namespace

// Brute force: a plane through three points is a face if all points lie on one side of it. Planes
// are stored as outward normal and offset w, so dot(normal, p) - w is at most about kHullEpsilon
// for the kept points. Empty input becomes a single point at the origin, which keeps pts[0] valid
// further down.
std::shared_ptr<const ConvexHull> ConvexHull::Build(const std::vector<glm::vec3>& input) {
    auto hull = std::make_shared<ConvexHull>();
    if (input.empty()) {
        hull->points.push_back(glm::vec3(0.0f));
    } else {
        hull->points = ReduceHullPoints(input);
    }
    const auto& pts = hull->points;
    const std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                glm::vec3 normal = glm::cross(pts[j] - pts[i], pts[k] - pts[i]);
                const float len = glm::length(normal);
                // Collinear or coinciding points span no plane, and normalising their cross
                // product would divide by almost zero.
                if (len < 1e-9f) continue;
                normal /= len;
                const float w = glm::dot(normal, pts[i]);
                bool below = true, above = true;
                for (const auto& p : pts) {
                    const float s = glm::dot(normal, p) - w;
                    if (s > kHullEpsilon) below = false;
                    if (s < -kHullEpsilon) above = false;
                    if (!below && !above) break;
                }
                // If both flags survive, all points lie in this plane and it has no outer side, so
                // it is dropped. A flat set therefore ends with no planes and takes the box
                // fallback below.
                if (below && !above) AddPlane(hull->planes, normal, w);
                if (above && !below) AddPlane(hull->planes, -normal, -w);
            }
    if (hull->planes.size() < 4) {
        // Flat or degenerate point sets become their thin bounding box.
        glm::vec3 lo = pts[0], hi = pts[0];
        for (const auto& p : pts) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        // The padding gives a flat set some thickness: points all at y = 0 get planes at y = 0.001
        // and y = -0.001. The points themselves are left unpadded.
        lo -= glm::vec3(1e-3f);
        hi += glm::vec3(1e-3f);
        hull->planes.clear();
        for (int a = 0; a < 3; ++a) {
            glm::vec3 axis(0.0f);
            axis[a] = 1.0f;
            hull->planes.emplace_back(axis, hi[a]);
            hull->planes.emplace_back(-axis, -lo[a]);
        }
    }
    return hull;
}

Shape Shape::MakeBox(const glm::vec3& halfExtents, const glm::vec3& center) {
    Shape s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

Shape Shape::MakeSphere(float radius, const glm::vec3& center) {
    Shape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

// The height includes both caps, so it is raised to at least the diameter: radius 0.5 with height
// 0.6 is stored as height 1.
Shape Shape::MakeCapsule(float radius, float height, const glm::vec3& center) {
    Shape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = std::max(height, 2.0f * radius);
    s.center = center;
    return s;
}

Shape Shape::MakeConvexMesh(const std::vector<glm::vec3>& points) {
    Shape s;
    s.type = ShapeType::ConvexMesh;
    s.hull = ConvexHull::Build(points);
    return s;
}

Shape Shape::MakeContainer(std::vector<OrientedBox> parts) {
    Shape s;
    s.type = ShapeType::Container;
    s.parts = std::make_shared<const std::vector<OrientedBox>>(std::move(parts));
    return s;
}

// The inner floor lies at y = 0 and the rim at y = depth. Walls reach down past the floor slab to
// -wall: depth 1 and wall 0.1 give midY 0.45 and halfY 0.55, so -0.1 to 1. The side walls overlap
// at the corners, which leaves no gap there.
Shape Shape::MakeBoxCup(float innerHalfX, float innerHalfZ, float depth, float wall) {
    const float outerX = innerHalfX + wall;
    const float halfY = (depth + wall) * 0.5f;
    const float midY = (depth - wall) * 0.5f;
    std::vector<OrientedBox> parts;
    parts.push_back({{0.0f, -wall * 0.5f, 0.0f}, {}, {outerX, wall * 0.5f, innerHalfZ + wall}});
    parts.push_back({{-innerHalfX - wall * 0.5f, midY, 0.0f}, {}, {wall * 0.5f, halfY, innerHalfZ + wall}});
    parts.push_back({{innerHalfX + wall * 0.5f, midY, 0.0f}, {}, {wall * 0.5f, halfY, innerHalfZ + wall}});
    parts.push_back({{0.0f, midY, -innerHalfZ - wall * 0.5f}, {}, {outerX, halfY, wall * 0.5f}});
    parts.push_back({{0.0f, midY, innerHalfZ + wall * 0.5f}, {}, {outerX, halfY, wall * 0.5f}});
    return MakeContainer(std::move(parts));
}

Shape Shape::MakeRoundCup(float innerRadius, float depth, float wall, int segments) {
    segments = std::max(segments, 6);
    const float pi = 3.14159265f;
    const float outer = innerRadius + wall;
    std::vector<OrientedBox> parts;
    parts.push_back({{0.0f, -wall * 0.5f, 0.0f}, {}, {outer, wall * 0.5f, outer}});
    // Each wall box is wide enough that neighbours overlap, leaving no gap at the joints.
    const float halfWidth = outer * std::tan(pi / static_cast<float>(segments)) + wall * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2.0f * pi * static_cast<float>(i) / static_cast<float>(segments);
        const glm::quat rot = glm::angleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f));
        // The box's local z points outwards after the turn, so its inner face sits at innerRadius
        // from the axis. The inside is thus a polygon around a circle of that radius, with the
        // same floor and rim heights as the box cup.
        const glm::vec3 c = rot * glm::vec3(0.0f, (depth - wall) * 0.5f, innerRadius + wall * 0.5f);
        parts.push_back({c, rot, {halfWidth, (depth + wall) * 0.5f, wall * 0.5f}});
    }
    return MakeContainer(std::move(parts));
}

// Returns infinity and leaves normal unwritten when the distance is not under below. Callers must
// test the result before they read the normal.
float ShapeLocalDistance(const Shape& shape, const glm::vec3& local, glm::vec3* normal, float below) {
    const glm::vec3 p = local - shape.center;
    glm::vec3 n(0.0f, 1.0f, 0.0f);
    float d = 0.0f;
    switch (shape.type) {
        case ShapeType::Box:
            d = BoxDistance(shape.halfExtents, p, &n, below);
            break;
        case ShapeType::Sphere: {
            const float len = glm::length(p);
            // The centre has no direction of its own, so up is chosen to keep the normal at unit
            // length. The capsule case likewise picks +x on its axis, which is at right angles to
            // the segment.
            n = len > 1e-9f ? p / len : glm::vec3(0.0f, 1.0f, 0.0f);
            d = len - shape.radius;
            break;
        }
        case ShapeType::Capsule: {
            const float hh = shape.CapsuleHalfSegment();
            const glm::vec3 c = ClosestOnSegment({0.0f, -hh, 0.0f}, {0.0f, hh, 0.0f}, p);
            const glm::vec3 delta = p - c;
            const float len = glm::length(delta);
            n = len > 1e-9f ? delta / len : glm::vec3(1.0f, 0.0f, 0.0f);
            d = len - shape.radius;
            break;
        }
        case ShapeType::ConvexMesh: {
            // The largest plane distance is exact inside and in front of a face, but too small
            // beyond an edge or corner: for a cube hull with faces at 1, the point (4, 5, 0) gives
            // 4, where the box case gives 5.
            d = -std::numeric_limits<float>::infinity();
            for (const auto& plane : shape.hull->planes) {
                const float s = glm::dot(glm::vec3(plane), p) - plane.w;
                if (s > d) {
                    d = s;
                    n = glm::vec3(plane);
                    if (d >= below) break;  // the maximum is no nearer
                }
            }
            break;
        }
        case ShapeType::Container: {
            d = std::numeric_limits<float>::infinity();
            for (const auto& part : *shape.parts) {
                // A part whose bounding sphere is farther than the best so far cannot be nearer.
                const glm::vec3 offset = p - part.center;
                const float reach = glm::length(part.halfExtents);
                // While d is still infinite nothing is skipped. Once d is zero or negative nothing
                // is skipped either, so overlapping parts are all compared and the deepest one
                // wins.
                if (glm::dot(offset, offset) > (d + reach) * (d + reach) && d > 0.0f) continue;
                const glm::vec3 q = glm::conjugate(part.rotation) * offset;
                glm::vec3 pn;
                // The answer may be infinity with pn unset; that is harmless because infinity is
                // not less than d, so pn is not read.
                const float s = BoxDistance(part.halfExtents, q, &pn, below);
                if (s < d) {
                    d = s;
                    n = part.rotation * pn;
                }
            }
            break;
        }
    }
    if (d >= below) return std::numeric_limits<float>::infinity();
    if (normal) *normal = n;
    return d;
}

// The distance is returned as measured in the shape's frame; only the normal is turned back to
// world space.
float ShapeSignedDistance(const Shape& shape, const Pose& pose, const glm::vec3& point, glm::vec3* normal) {
    glm::vec3 n;
    const float d = ShapeLocalDistance(shape, pose.InverseTransformPoint(point), normal ? &n : nullptr);
    if (normal) *normal = pose.TransformDirection(n);
    return d;
}

// The ray is solved in the shape's frame, and the same t is then applied to the world ray for the
// hit point. A start inside a solid shape is no hit, whereas a start inside one container part can
// still hit another part.
bool ShapeRaycast(const Shape& shape, const Pose& pose, const glm::vec3& origin, const glm::vec3& direction,
                  float maxDistance, ShapeRayHit* hit) {
    const glm::vec3 o = pose.InverseTransformPoint(origin) - shape.center;
    const glm::vec3 d = pose.InverseTransformDirection(direction);
    float t = 0.0f;
    glm::vec3 n(0.0f);
    bool found = false;
    switch (shape.type) {
        case ShapeType::Box:
            found = BoxRaycast(shape.halfExtents, o, d, maxDistance, &t, &n);
            break;
        case ShapeType::Sphere:
            found = SphereRaycast(glm::vec3(0.0f), shape.radius, o, d, &t);
            if (found) n = glm::normalize(o + d * t);
            break;
        case ShapeType::Capsule: {
            const float hh = shape.CapsuleHalfSegment();
            const float r = shape.radius;
            const glm::vec3 a(0.0f, -hh, 0.0f), b(0.0f, hh, 0.0f);
            if (glm::distance(o, ClosestOnSegment(a, b, o)) <= r) return false;
            t = std::numeric_limits<float>::infinity();
            // In the xz plane the capsule's side is a circle, and qa is the squared length of the
            // direction there. When it is near zero the ray runs along the axis and can only meet
            // the caps. With r = 0.5, a start at (-3, 0, 0) and direction +x give qb -3, qc 8.75,
            // disc 0.25 and tc 2.5.
            const float qa = d.x * d.x + d.z * d.z;
            if (qa > 1e-12f) {
                const float qb = o.x * d.x + o.z * d.z;
                const float qc = o.x * o.x + o.z * o.z - r * r;
                const float disc = qb * qb - qa * qc;
                if (disc >= 0.0f) {
                    const float tc = (-qb - std::sqrt(disc)) / qa;
                    const float y = o.y + d.y * tc;
                    // The quadratic describes an endless cylinder, so hits beyond the segment's
                    // ends are left to the cap spheres.
                    if (tc >= 0.0f && y >= -hh && y <= hh) {
                        t = tc;
                        n = glm::normalize(glm::vec3(o.x + d.x * tc, 0.0f, o.z + d.z * tc));
                    }
                }
            }
            for (const glm::vec3& c : {a, b}) {
                float ts;
                if (SphereRaycast(c, r, o, d, &ts) && ts < t) {
                    t = ts;
                    n = glm::normalize(o + d * ts - c);
                }
            }
            found = t <= maxDistance;
            break;
        }
        case ShapeType::ConvexMesh: {
            // Clips the ray against the planes: those it faces raise enter, those it leaves
            // through lower exit. Starting exit at maxDistance also drops hulls that are out of
            // reach.
            float enter = -std::numeric_limits<float>::infinity();
            float exit = maxDistance;
            bool inside = true;
            for (const auto& plane : shape.hull->planes) {
                const glm::vec3 pn(plane);
                const float denom = glm::dot(pn, d);
                const float dist = glm::dot(pn, o) - plane.w;
                if (dist > 0.0f) inside = false;
                if (std::abs(denom) < 1e-12f) {
                    if (dist > 0.0f) return false;
                    continue;
                }
                const float tp = -dist / denom;
                if (denom < 0.0f) {
                    if (tp > enter) {
                        enter = tp;
                        n = pn;
                    }
                } else {
                    exit = std::min(exit, tp);
                }
                if (enter > exit) return false;
            }
            // The start counts as inside if it is in front of no plane, which includes a start
            // exactly on a face. A negative enter means the hull lies behind.
            found = !inside && enter >= 0.0f;
            t = enter;
            break;
        }
        case ShapeType::Container: {
            t = std::numeric_limits<float>::infinity();
            for (const auto& part : *shape.parts) {
                const glm::quat inv = glm::conjugate(part.rotation);
                float tp;
                glm::vec3 pn;
                // tp and pn are written only on a hit, so the ray test must come before the
                // comparison with t.
                if (BoxRaycast(part.halfExtents, inv * (o - part.center), inv * d, maxDistance, &tp, &pn) && tp < t) {
                    t = tp;
                    n = part.rotation * pn;
                }
            }
            found = t <= maxDistance;
            break;
        }
    }
    // The sphere test ignores maxDistance, so its hits are cut off here.
    if (!found || t > maxDistance) return false;
    if (hit) {
        hit->distance = t;
        hit->point = origin + direction * t;
        hit->normal = pose.TransformDirection(n);
    }
    return true;
}

namespace {

// Each rotated axis adds its absolute reach to the half size. For h = (2, 1, 1) turned 90 degrees
// about y, e becomes (1, 1, 2).
Aabb OrientedBoxBounds(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& h) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    glm::vec3 e(0.0f);
    for (int c = 0; c < 3; ++c) e += glm::abs(m[c]) * h[c];
    return {center - e, center + e};
}

Aabb Merge(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

}  // namespace

float BoxSignedDistance(const glm::vec3& halfExtents, const glm::vec3& point, glm::vec3* normal) {
    return BoxDistance(halfExtents, point, normal);
}

// BoxDistance rejects only points clearly outside the limit, so the rest are settled here: depth
// -0.1 against a limit of -0.2 becomes infinity. The normal may have been written even then.
float BoxSignedDistance(const glm::vec3& halfExtents, const glm::vec3& point, glm::vec3* normal, float below) {
    const float d = BoxDistance(halfExtents, point, normal, below);
    return d >= below ? std::numeric_limits<float>::infinity() : d;
}

Aabb ShapeBounds(const Shape& shape, const Pose& pose) {
    const glm::vec3 c = pose.TransformPoint(shape.center);
    switch (shape.type) {
        case ShapeType::Box:
            return OrientedBoxBounds(c, pose.rotation, shape.halfExtents);
        case ShapeType::Sphere:
            return {c - glm::vec3(shape.radius), c + glm::vec3(shape.radius)};
        case ShapeType::Capsule: {
            const glm::vec3 axis = pose.rotation * glm::vec3(0.0f, shape.CapsuleHalfSegment(), 0.0f);
            const glm::vec3 e = glm::abs(axis) + glm::vec3(shape.radius);
            return {c - e, c + e};
        }
        case ShapeType::ConvexMesh: {
            Aabb box{c, c};
            // The first point replaces the starting box, because the center need not lie within
            // the hull and would otherwise stretch the bounds.
            bool first = true;
            for (const auto& p : shape.hull->points) {
                const glm::vec3 w = pose.TransformPoint(p + shape.center);
                box = first ? Aabb{w, w} : Merge(box, {w, w});
                first = false;
            }
            return box;
        }
        case ShapeType::Container: {
            Aabb box{c, c};
            bool first = true;
            for (const auto& part : *shape.parts) {
                const Aabb b = OrientedBoxBounds(pose.TransformPoint(shape.center + part.center),
                                                 pose.rotation * part.rotation, part.halfExtents);
                box = first ? b : Merge(box, b);
                first = false;
            }
            return box;
        }
    }
    return {c, c};
}

namespace {

// Adds 26 probes of zero radius: 8 corners, 12 edge midpoints and 6 face centres. The last field
// is true for corners alone.
void AddBoxProbes(const glm::vec3& c, const glm::quat& rot, const glm::vec3& h, std::vector<Probe>& out) {
    // Corners, edge midpoints and face centres: a box resting on a curved surface touches it between corners.
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            for (int z = -1; z <= 1; ++z) {
                if (x == 0 && y == 0 && z == 0) continue;
                out.push_back({c + rot * (h * glm::vec3(x, y, z)), 0.0f, x != 0 && y != 0 && z != 0});
            }
}

}  // namespace

// Replaces whatever out held with sample points in the shape's frame, each with a radius.
// Containers get 26 probes per part, so a box cup with its five parts yields 130.
void ShapeProbes(const Shape& shape, std::vector<Probe>& out) {
    out.clear();
    switch (shape.type) {
        case ShapeType::Box:
            AddBoxProbes(shape.center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), shape.halfExtents, out);
            break;
        case ShapeType::Sphere:
            out.push_back({shape.center, shape.radius});
            break;
        case ShapeType::Capsule: {
            const float hh = shape.CapsuleHalfSegment();
            out.push_back({shape.center + glm::vec3(0.0f, -hh, 0.0f), shape.radius});
            // The middle probe finds something narrow under a lying capsule that both end probes
            // would miss.
            out.push_back({shape.center, shape.radius});
            out.push_back({shape.center + glm::vec3(0.0f, hh, 0.0f), shape.radius});
            break;
        }
        case ShapeType::ConvexMesh:
            for (const auto& p : shape.hull->points) out.push_back({shape.center + p, 0.0f});
            break;
        case ShapeType::Container:
            for (const auto& part : *shape.parts)
                AddBoxProbes(shape.center + part.center, part.rotation, part.halfExtents, out);
            break;
    }
}

// Inertia about the principal axes for a mass of 1. Apart from spheres, shapes are treated as a
// solid box of their local bounds: h = (1, 2, 3) gives (13, 10, 5) / 3.
glm::vec3 ShapeUnitInertia(const Shape& shape) {
    if (shape.type == ShapeType::Sphere) return glm::vec3(0.4f * shape.radius * shape.radius);
    const Aabb local = ShapeBounds(shape, Pose{});
    // The lower limit keeps a flat or thin shape from getting zero inertia, which could not be
    // inverted.
    const glm::vec3 h = glm::max(local.Extents(), glm::vec3(1e-3f));
    return glm::vec3(h.y * h.y + h.z * h.z, h.x * h.x + h.z * h.z, h.x * h.x + h.y * h.y) / 3.0f;
}

}  // namespace df
