#include "engine/physics/Manifold.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace df {
namespace {

// Points this near a hull's plane lie on its face (the hull merges planes to the same tolerance).
constexpr float kOnPlane = 2e-4f;
// A face axis is kept over an edge axis, and A's face over B's, unless the other parts the solids by
// this much more: near-equal axes would otherwise swap from step to step and rename every point.
constexpr float kEdgeBias = 5e-4f;
constexpr float kFaceBias = 2e-4f;
// A normal this near an arc's great circle counts as on neither side: arcs that only touch end to end
// make no face of the Minkowski difference.
constexpr float kArcSide = 1e-6f;
// Side tests run over fixed lanes of faces and edges.
constexpr int kFaceLanes = ConvexPolyhedron::kMaxFaces;
constexpr int kEdgeLanes = ConvexPolyhedron::kMaxEdges;
constexpr int kVertexLanes = ConvexPolyhedron::kMaxVertices;
// Solids that moved less than this against each other since their features were found keep them: the
// points are found anew from the same faces or edges, the search for the parting axis is skipped.
constexpr float kReuseMotion = 1e-3f;

// Values side by side, zero past the last, so a loop over all of them can run in vector lanes.
template <int N>
struct Lanes {
    static_assert(N % 4 == 0, "lanes come in fours");
    float v[N] = {};
    float& operator[](int i) { return v[i]; }
};

// Which lanes' directions lie above and below the plane through the origin with normal n, as bits.
template <int N>
void Sides(const Lanes<N>& x, const Lanes<N>& y, const Lanes<N>& z, const glm::vec3& n, std::uint64_t* above,
           std::uint64_t* below) {
    std::uint64_t up = 0, down = 0;
#if defined(__SSE2__)
    // Four lanes at a time, each comparison's signs straight into bits.
    const __m128 nx = _mm_set1_ps(n.x), ny = _mm_set1_ps(n.y), nz = _mm_set1_ps(n.z);
    const __m128 high = _mm_set1_ps(kArcSide), low = _mm_set1_ps(-kArcSide);
    for (int k = 0; k < N; k += 4) {
        const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(x.v + k), nx), _mm_mul_ps(_mm_loadu_ps(y.v + k), ny)),
                                    _mm_mul_ps(_mm_loadu_ps(z.v + k), nz));
        up |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmpgt_ps(d, high))) << k;
        down |= static_cast<std::uint64_t>(_mm_movemask_ps(_mm_cmplt_ps(d, low))) << k;
    }
#else
    for (int k = 0; k < N; ++k) {
        const float d = x.v[k] * n.x + y.v[k] * n.y + z.v[k] * n.z;
        up |= static_cast<std::uint64_t>(d > kArcSide) << k;
        down |= static_cast<std::uint64_t>(d < -kArcSide) << k;
    }
#endif
    *above = up;
    *below = down;
}

// The lowest of the first `count` lanes' points along n. glm::dot sums x, y, z in that order, as here,
// so the answer is the same to the bit as the loop over the points.
template <int N>
float Lowest(const Lanes<N>& x, const Lanes<N>& y, const Lanes<N>& z, int count, const glm::vec3& n) {
#if defined(__SSE2__)
    const __m128 nx = _mm_set1_ps(n.x), ny = _mm_set1_ps(n.y), nz = _mm_set1_ps(n.z);
    __m128 m = _mm_set1_ps(std::numeric_limits<float>::infinity());
    for (int k = 0; k < count; k += 4) {
        const __m128 d = _mm_add_ps(_mm_add_ps(_mm_mul_ps(_mm_loadu_ps(x.v + k), nx), _mm_mul_ps(_mm_loadu_ps(y.v + k), ny)),
                                    _mm_mul_ps(_mm_loadu_ps(z.v + k), nz));
        m = _mm_min_ps(m, d);
    }
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 0, 3, 2)));
    m = _mm_min_ps(m, _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(m);
#else
    float lowest = std::numeric_limits<float>::infinity();
    for (int k = 0; k < count; ++k) lowest = std::min(lowest, x.v[k] * n.x + y.v[k] * n.y + z.v[k] * n.z);
    return lowest;
#endif
}

// A solid's points in lanes, the last four filled up with copies of the first.
template <int N>
void PointLanes(const std::vector<glm::vec3>& points, Lanes<N>* x, Lanes<N>* y, Lanes<N>* z) {
    const int count = static_cast<int>(points.size());
    for (int k = 0; k < (count + 3) / 4 * 4; ++k) {
        const glm::vec3& p = points[k < count ? k : 0];
        x->v[k] = p.x;
        y->v[k] = p.y;
        z->v[k] = p.z;
    }
}

struct ClipPoint {
    glm::vec3 p;
    std::uint32_t id;
};

// Scratch kept between calls: a landing heap asks for thousands of manifolds a step.
struct Scratch {
    std::vector<glm::vec3> vb;  // B's vertices in A's frame
    std::vector<glm::vec3> nb;  // B's face normals in A's frame
    std::vector<float> wb;
    std::vector<ClipPoint> polygon, clipped;
    std::vector<ManifoldPoint> found;
    std::vector<std::uint64_t> upB, downB;  // per face of A: B's edges whose arcs it lies above, below
};
thread_local Scratch scratch;

std::uint32_t Mix(std::uint32_t h, std::uint32_t v) {
    h ^= v + 0x9E3779B9u + (h << 6) + (h >> 2);
    return h * 0x85EBCA6Bu;
}

std::shared_ptr<const ConvexPolyhedron> Build(const std::vector<glm::vec3>& input,
                                              const std::vector<glm::vec4>& planes) {
    std::vector<glm::vec3> points;
    for (const glm::vec3& p : input)
        if (std::none_of(points.begin(), points.end(), [&](const glm::vec3& q) { return glm::distance(p, q) < 1e-6f; }))
            points.push_back(p);
    auto poly = std::make_shared<ConvexPolyhedron>();
    std::vector<int> remap(points.size(), -1);
    std::vector<std::pair<float, int>> around;
    for (const glm::vec4& plane : planes) {
        const glm::vec3 n(plane);
        around.clear();
        glm::vec3 c(0.0f);
        for (int i = 0; i < static_cast<int>(points.size()); ++i)
            if (std::abs(glm::dot(n, points[i]) - plane.w) < kOnPlane) {
                around.push_back({0.0f, i});
                c += points[i];
            }
        if (around.size() < 3) return nullptr;
        c /= static_cast<float>(around.size());
        const glm::vec3 first = points[around[0].second] - c;
        if (glm::length(first) < 1e-7f) return nullptr;
        const glm::vec3 u = glm::normalize(first);
        const glm::vec3 v = glm::cross(n, u);
        for (auto& [angle, i] : around) angle = std::atan2(glm::dot(points[i] - c, v), glm::dot(points[i] - c, u));
        std::sort(around.begin(), around.end());
        ConvexPolyhedron::Face face{n, plane.w, static_cast<int>(poly->faceVertices.size()),
                                    static_cast<int>(around.size())};
        for (const auto& entry : around) {
            const int i = entry.second;
            if (remap[i] < 0) {
                remap[i] = static_cast<int>(poly->vertices.size());
                poly->vertices.push_back(points[i]);
            }
            poly->faceVertices.push_back(remap[i]);
        }
        poly->faces.push_back(face);
    }
    // Every edge joins exactly two faces, or the points made no closed solid.
    for (int f = 0; f < static_cast<int>(poly->faces.size()); ++f) {
        const auto& face = poly->faces[f];
        for (int k = 0; k < face.count; ++k) {
            const int v0 = poly->faceVertices[face.first + k];
            const int v1 = poly->faceVertices[face.first + (k + 1) % face.count];
            auto it = std::find_if(poly->edges.begin(), poly->edges.end(), [&](const ConvexPolyhedron::Edge& e) {
                return (e.v0 == v0 && e.v1 == v1) || (e.v0 == v1 && e.v1 == v0);
            });
            if (it == poly->edges.end()) {
                poly->edges.push_back({v0, v1, f, -1});
            } else {
                if (it->f1 >= 0 || it->v0 != v1) return nullptr;  // a third face, or a loop turned the wrong way
                it->f1 = f;
            }
        }
    }
    for (const auto& e : poly->edges)
        if (e.f1 < 0) return nullptr;
    if (poly->faces.size() > ConvexPolyhedron::kMaxFaces || poly->edges.size() > ConvexPolyhedron::kMaxEdges ||
        poly->vertices.size() > ConvexPolyhedron::kMaxVertices)
        return nullptr;
    for (std::size_t j = 0; j < poly->edges.size(); ++j) {
        const auto& e = poly->edges[j];
        poly->firstFaceEdges.Add(e.f0, j);
        poly->secondFaceEdges.Add(e.f1, j);
        poly->edgeArcs.push_back(glm::cross(poly->faces[e.f1].normal, poly->faces[e.f0].normal));
    }
    for (const glm::vec3& p : poly->vertices) poly->centre += p;
    poly->centre /= static_cast<float>(poly->vertices.size());
    for (const glm::vec3& p : poly->vertices) {
        poly->radius = std::max(poly->radius, glm::distance(p, poly->centre));
        poly->extent = std::max(poly->extent, glm::length(p));
    }
    return poly;
}

glm::vec3 ClosestBetweenSegments(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1) {
    const glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    const float c = glm::dot(d1, r), b = glm::dot(d1, d2);
    const float denom = a * e - b * b;
    float s = denom > 1e-12f ? glm::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    float t = e > 1e-12f ? (b * s + f) / e : 0.0f;
    if (t < 0.0f || t > 1.0f) {
        t = glm::clamp(t, 0.0f, 1.0f);
        s = a > 1e-12f ? glm::clamp((b * t - c) / a, 0.0f, 1.0f) : 0.0f;
    }
    return (p0 + d1 * s + q0 + d2 * t) * 0.5f;
}

// Keeps the four points that span the most area: the deepest, the farthest from it, the one making the
// largest triangle with them, and the one farthest outside that triangle.
int ReduceToFour(ManifoldPoint* points, int count, const glm::vec3& n) {
    if (count <= 4) return count;
    int keep[4];
    keep[0] = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].separation < points[keep[0]].separation) keep[0] = i;
    const glm::vec3 p0 = points[keep[0]].point;
    float best = -1.0f;
    keep[1] = -1;
    for (int i = 0; i < count; ++i) {
        const float d = glm::dot(points[i].point - p0, points[i].point - p0);
        if (i != keep[0] && d > best) {
            best = d;
            keep[1] = i;
        }
    }
    const glm::vec3 p1 = points[keep[1]].point;
    best = -1.0f;
    keep[2] = -1;
    float sign = 1.0f;
    for (int i = 0; i < count; ++i) {
        if (i == keep[0] || i == keep[1]) continue;
        const float area = glm::dot(glm::cross(p1 - p0, points[i].point - p0), n);
        if (std::abs(area) > best) {
            best = std::abs(area);
            keep[2] = i;
            sign = area >= 0.0f ? 1.0f : -1.0f;
        }
    }
    const glm::vec3 p2 = points[keep[2]].point;
    float most = 0.0f;
    keep[3] = -1;
    for (int i = 0; i < count; ++i) {
        if (i == keep[0] || i == keep[1] || i == keep[2]) continue;
        const glm::vec3 p = points[i].point;
        const float outside = std::min({glm::dot(glm::cross(p1 - p0, p - p0), n) * sign,
                                        glm::dot(glm::cross(p2 - p1, p - p1), n) * sign,
                                        glm::dot(glm::cross(p0 - p2, p - p2), n) * sign});
        if (outside < most) {
            most = outside;
            keep[3] = i;
        }
    }
    ManifoldPoint kept[4];
    int n4 = 0;
    for (int k = 0; k < 4; ++k)
        if (keep[k] >= 0) kept[n4++] = points[keep[k]];
    std::copy(kept, kept + n4, points);
    return n4;
}

}  // namespace

std::shared_ptr<const ConvexPolyhedron> ConvexPolyhedron::FromShape(const Shape& shape) {
    if (shape.type == ShapeType::Box) {
        const glm::vec3 h = shape.halfExtents;
        if (h.x <= 0.0f || h.y <= 0.0f || h.z <= 0.0f) return nullptr;
        std::vector<glm::vec3> corners;
        for (int i = 0; i < 8; ++i)
            corners.push_back(shape.center + h * glm::vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1));
        std::vector<glm::vec4> planes;
        for (int a = 0; a < 3; ++a)
            for (float s : {1.0f, -1.0f}) {
                glm::vec3 n(0.0f);
                n[a] = s;
                planes.emplace_back(n, glm::dot(n, shape.center) + h[a]);
            }
        return Build(corners, planes);
    }
    if (shape.type == ShapeType::ConvexMesh && shape.hull) {
        std::vector<glm::vec3> points;
        for (const glm::vec3& p : shape.hull->points) points.push_back(p + shape.center);
        std::vector<glm::vec4> planes;
        for (const glm::vec4& p : shape.hull->planes)
            planes.emplace_back(glm::vec3(p), p.w + glm::dot(glm::vec3(p), shape.center));
        return Build(points, planes);
    }
    return nullptr;
}

namespace {

// The pair as both search and reuse see it: B's vertices, face normals and offsets in A's frame.
struct PairFrame {
    const ConvexPolyhedron& a;
    const ConvexPolyhedron& b;
    Scratch& s;
};

// The points of a face contact: the incident face clipped to the sides of the reference face.
void FaceContact(const PairFrame& f, bool refB, int fr, int fi, float reach, Manifold* out) {
    const ConvexPolyhedron& a = f.a;
    Scratch& s = f.s;
    const ConvexPolyhedron& ref = refB ? f.b : a;
    const ConvexPolyhedron& inc = refB ? a : f.b;
    const glm::vec3 nr = refB ? s.nb[fr] : a.faces[fr].normal;
    const float wr = refB ? s.wb[fr] : a.faces[fr].offset;
    auto refVertex = [&](int k) { return refB ? s.vb[k] : a.vertices[k]; };
    auto incVertex = [&](int k) { return refB ? a.vertices[k] : s.vb[k]; };
    auto& poly = s.polygon;
    auto& next = s.clipped;
    poly.clear();
    const auto& incFace = inc.faces[fi];
    for (int k = 0; k < incFace.count; ++k) {
        const int v = inc.faceVertices[incFace.first + k];
        poly.push_back({incVertex(v), static_cast<std::uint32_t>(v)});
    }
    const auto& refFace = ref.faces[fr];
    for (int k = 0; k < refFace.count && !poly.empty(); ++k) {
        const glm::vec3 p0 = refVertex(ref.faceVertices[refFace.first + k]);
        const glm::vec3 p1 = refVertex(ref.faceVertices[refFace.first + (k + 1) % refFace.count]);
        const glm::vec3 side = glm::cross(p1 - p0, nr);  // outward for a counter-clockwise loop
        const float offset = glm::dot(side, p0);
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            const ClipPoint& p = poly[i];
            const ClipPoint& q = poly[(i + 1) % poly.size()];
            const float dp = glm::dot(side, p.p) - offset;
            const float dq = glm::dot(side, q.p) - offset;
            if (dp <= 0.0f) next.push_back(p);
            if ((dp <= 0.0f) != (dq <= 0.0f)) {
                const float u = dp / (dp - dq);
                next.push_back({p.p + (q.p - p.p) * u, Mix(Mix(Mix(1u, static_cast<std::uint32_t>(k)), p.id), q.id)});
            }
        }
        std::swap(poly, next);
    }
    const std::uint32_t faces =
        Mix(Mix(refB ? 2u : 1u, static_cast<std::uint32_t>(fr)), static_cast<std::uint32_t>(fi));
    auto& found = s.found;
    found.clear();
    for (const ClipPoint& p : poly) {
        const float sep = glm::dot(nr, p.p) - wr;
        if (sep < reach) found.push_back({p.p - nr * (sep * 0.5f), sep, Mix(faces, p.id)});
    }
    if (found.empty() && poly.empty()) {
        // Clipped away by rounding at a corner: the incident solid's deepest vertex still touches.
        int deepest = 0;
        for (int v = 1; v < static_cast<int>(inc.vertices.size()); ++v)
            if (glm::dot(incVertex(v), nr) < glm::dot(incVertex(deepest), nr)) deepest = v;
        const float sep = glm::dot(nr, incVertex(deepest)) - wr;
        if (sep < reach)
            found.push_back({incVertex(deepest) - nr * (sep * 0.5f), sep,
                             Mix(Mix(faces, 0xFFFFu), static_cast<std::uint32_t>(deepest))});
    }
    out->count = ReduceToFour(found.data(), static_cast<int>(found.size()), nr);
    std::copy(found.begin(), found.begin() + out->count, out->points);
    out->normal = refB ? -nr : nr;
}

// The axis across two edges, turned away from A, with B's distance along it.
float EdgeAxis(const PairFrame& f, int ia, int ib, glm::vec3* axis) {
    const auto& ea = f.a.edges[ia];
    const auto& eb = f.b.edges[ib];
    const glm::vec3 pa0 = f.a.vertices[ea.v0];
    const glm::vec3 pb0 = f.s.vb[eb.v0];
    const glm::vec3 da = f.a.vertices[ea.v1] - pa0, db = f.s.vb[eb.v1] - pb0;
    glm::vec3 n = glm::cross(da, db);
    const float len2 = glm::dot(n, n);
    if (!(len2 >= 1e-10f * glm::dot(da, da) * glm::dot(db, db)) || len2 == 0.0f)
        return -std::numeric_limits<float>::infinity();
    const float len = std::sqrt(len2);
    n /= len;
    if (glm::dot(n, pa0 - f.a.centre) < 0.0f) n = -n;
    *axis = n;
    return glm::dot(n, pb0 - pa0);
}

void EdgeContact(const PairFrame& f, int ia, int ib, float separation, const glm::vec3& axis, float reach,
                 Manifold* out) {
    out->normal = axis;
    out->count = 0;
    if (separation >= reach) return;
    const auto& ea = f.a.edges[ia];
    const auto& eb = f.b.edges[ib];
    const glm::vec3 p = ClosestBetweenSegments(f.a.vertices[ea.v0], f.a.vertices[ea.v1], f.s.vb[eb.v0], f.s.vb[eb.v1]);
    out->points[0] = {p, separation, Mix(Mix(3u, static_cast<std::uint32_t>(ia)), static_cast<std::uint32_t>(ib))};
    out->count = 1;
}

// The manifold so far is in A's frame; the caller wants the world.
void ToWorld(const Pose& poseA, Manifold* out) {
    const glm::mat3 m = glm::mat3_cast(poseA.rotation);
    out->normal = m * out->normal;
    for (int i = 0; i < out->count; ++i) out->points[i].point = poseA.position + m * out->points[i].point;
}

}  // namespace

bool ConvexManifold(const ConvexPolyhedron& a, const Pose& poseA, const ConvexPolyhedron& b, const Pose& poseB,
                    float reach, Manifold* out, ManifoldCache* cache) {
    out->count = 0;
    // Everything happens in A's frame.
    const glm::quat q = glm::conjugate(poseA.rotation) * poseB.rotation;
    const glm::mat3 r = glm::mat3_cast(q);
    const glm::vec3 t = poseA.InverseTransformPoint(poseB.position);
    if (glm::length(r * b.centre + t - a.centre) - a.radius - b.radius > reach) return false;
    // How far any point of B can have moved in A's frame since the cached answer was found.
    float moved = std::numeric_limits<float>::infinity();
    if (cache && cache->kind != ManifoldCache::Kind::None) {
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(q, cache->rotation)));
        // A turn by angle a moves a point at distance e by 2 e sin(a / 2).
        moved = glm::length(t - cache->offset) + 2.0f * std::sqrt(1.0f - cosHalf * cosHalf) * b.extent;
        // An axis that parted them by more than the reach still does, less that motion.
        if (cache->kind == ManifoldCache::Kind::Apart && cache->separation - moved > reach) return false;
    }
    Scratch& s = scratch;
    s.vb.resize(b.vertices.size());
    for (std::size_t i = 0; i < b.vertices.size(); ++i) s.vb[i] = r * b.vertices[i] + t;
    s.nb.resize(b.faces.size());
    s.wb.resize(b.faces.size());
    for (std::size_t i = 0; i < b.faces.size(); ++i) {
        s.nb[i] = r * b.faces[i].normal;
        s.wb[i] = b.faces[i].offset + glm::dot(s.nb[i], t);
    }
    const PairFrame frame{a, b, s};
    // Barely moved against each other: the same features touch, their points found anew.
    if (cache && moved < kReuseMotion) {
        if (cache->kind == ManifoldCache::Kind::FaceA || cache->kind == ManifoldCache::Kind::FaceB) {
            FaceContact(frame, cache->kind == ManifoldCache::Kind::FaceB, cache->i, cache->j, reach, out);
            out->separation = cache->separation;
            ToWorld(poseA, out);
            return true;
        }
        glm::vec3 axis;
        // Edges turned parallel have no axis of their own: the search below finds what parts them.
        const float sep = cache->kind == ManifoldCache::Kind::Edge ? EdgeAxis(frame, cache->i, cache->j, &axis)
                                                                   : -std::numeric_limits<float>::infinity();
        if (std::isfinite(sep)) {
            EdgeContact(frame, cache->i, cache->j, sep, axis, reach, out);
            out->separation = sep;
            ToWorld(poseA, out);
            return true;
        }
    }
    auto remember = [&](ManifoldCache::Kind kind, int i, int j, float separation) {
        if (!cache) return;
        *cache = {kind, static_cast<std::int8_t>(i), static_cast<std::int8_t>(j), separation, q, t};
    };
    constexpr float kInf = std::numeric_limits<float>::infinity();

    // Both solids' points in lanes, A's in its own frame, B's in A's.
    Lanes<kVertexLanes> vaX, vaY, vaZ, vbX, vbY, vbZ;
    PointLanes(a.vertices, &vaX, &vaY, &vaZ);
    PointLanes(s.vb, &vbX, &vbY, &vbZ);
    const int vertexLanesA = (static_cast<int>(a.vertices.size()) + 3) / 4 * 4;
    const int vertexLanesB = (static_cast<int>(b.vertices.size()) + 3) / 4 * 4;
    // B's lowest point against A's face f, and A's against B's.
    auto faceSepA = [&](int f) { return Lowest(vbX, vbY, vbZ, vertexLanesB, a.faces[f].normal) - a.faces[f].offset; };
    auto faceSepB = [&](int f) { return Lowest(vaX, vaY, vaZ, vertexLanesA, s.nb[f]) - s.wb[f]; };
    // The face that parted them last time most often still does: asked first, it spares the search. Any
    // face parting them by more than the reach gives the answer the search would.
    if (cache && cache->kind == ManifoldCache::Kind::Apart && cache->i >= 0) {
        const bool ofB = cache->j == 1;
        const float sep = ofB ? faceSepB(cache->i) : faceSepA(cache->i);
        if (sep > reach) {
            remember(ManifoldCache::Kind::Apart, cache->i, cache->j, sep);
            return false;
        }
    }
    float sepA = -kInf;
    int faceA = -1;
    for (int f = 0; f < static_cast<int>(a.faces.size()); ++f) {
        const float sep = faceSepA(f);
        if (sep > sepA) {
            sepA = sep;
            faceA = f;
            if (sepA > reach) {
                remember(ManifoldCache::Kind::Apart, f, 0, sepA);
                return false;
            }
        }
    }
    float sepB = -kInf;
    int faceB = -1;
    for (int f = 0; f < static_cast<int>(b.faces.size()); ++f) {
        const float sep = faceSepB(f);
        if (sep > sepB) {
            sepB = sep;
            faceB = f;
            if (sepB > reach) {
                remember(ManifoldCache::Kind::Apart, f, 1, sepB);
                return false;
            }
        }
    }
    // Edge pairs: only those whose arcs cross on the sphere of normals build a face of the Minkowski
    // difference, and only those can part the solids better than a face. Whether arcs cross is told by
    // the side each face normal lies on of the other arc's great circle, worked out once per edge and
    // face and kept as sets of B's edges, so each edge of A finds its crossing edges of B in one go.
    const int facesA = static_cast<int>(a.faces.size()), facesB = static_cast<int>(b.faces.size());
    const int edgesB = static_cast<int>(b.edges.size());
    // The arcs of B's edges, turned into A's frame, side by side: each face of A tests them all at once.
    Lanes<kEdgeLanes> arcX, arcY, arcZ;
    for (int j = 0; j < edgesB; ++j) {
        const glm::vec3 arc = r * b.edgeArcs[j];
        arcX[j] = arc.x;
        arcY[j] = arc.y;
        arcZ[j] = arc.z;
    }
    s.upB.resize(facesA);
    s.downB.resize(facesA);
    for (int g = 0; g < facesA; ++g) {
        const glm::vec3 n = a.faces[g].normal;
        Sides(arcX, arcY, arcZ, n, &s.upB[g], &s.downB[g]);
    }
    // B's face normals in A's frame, side by side, for each edge of A to test.
    Lanes<kFaceLanes> normalX, normalY, normalZ;
    for (int f = 0; f < facesB; ++f) {
        normalX[f] = s.nb[f].x;
        normalY[f] = s.nb[f].y;
        normalZ[f] = s.nb[f].z;
    }
    float sepE = -kInf;
    int edgeA = -1, edgeB = -1;
    glm::vec3 axisE(0.0f);
    for (int i = 0; i < static_cast<int>(a.edges.size()); ++i) {
        const auto& ea = a.edges[i];
        // B's edges whose first or second face lies above or below this edge's arc.
        std::uint64_t above, below;
        Sides(normalX, normalY, normalZ, a.edgeArcs[i], &above, &below);
        const std::uint64_t up0 = b.firstFaceEdges.Of(above), up1 = b.secondFaceEdges.Of(above);
        const std::uint64_t down0 = b.firstFaceEdges.Of(below), down1 = b.secondFaceEdges.Of(below);
        const std::uint64_t aUp0 = s.upB[ea.f0], aDown0 = s.downB[ea.f0];
        const std::uint64_t aUp1 = s.upB[ea.f1], aDown1 = s.downB[ea.f1];
        // B's normals on opposite sides of A's arc, A's on opposite sides of B's (turned about), and
        // the crossing on the near half of the sphere.
        std::uint64_t crossing = ((up0 & down1) | (down0 & up1)) & ((aUp0 & aDown1) | (aDown0 & aUp1)) &
                                 ((down0 & aUp1) | (up0 & aDown1));
        if (!crossing) continue;
        const glm::vec3 pa0 = a.vertices[ea.v0];
        const glm::vec3 da = a.vertices[ea.v1] - pa0;
        const glm::vec3 outward = pa0 - a.centre;
        for (; crossing; crossing &= crossing - 1) {
            const int j = std::countr_zero(crossing);
            const auto& eb = b.edges[j];
            const glm::vec3 pb0 = s.vb[eb.v0];
            const glm::vec3 db = s.vb[eb.v1] - pb0;
            glm::vec3 axis = glm::cross(da, db);
            const float len2 = glm::dot(axis, axis);
            // Parallel edges: a face axis covers them.
            if (len2 < 1e-10f * glm::dot(da, da) * glm::dot(db, db)) continue;
            if (glm::dot(axis, outward) < 0.0f) axis = -axis;
            // Compared unscaled first: most pairs part them less than the best so far.
            const float unscaled = glm::dot(axis, pb0 - pa0);
            if (unscaled <= 0.0f ? sepE >= 0.0f || unscaled * unscaled >= sepE * sepE * len2
                                 : sepE >= 0.0f && unscaled * unscaled <= sepE * sepE * len2)
                continue;
            const float invLength = 1.0f / std::sqrt(len2);
            axis *= invLength;
            const float sep = unscaled * invLength;
            if (sep > sepE) {
                sepE = sep;
                edgeA = i;
                edgeB = j;
                axisE = axis;
                if (sepE > reach) {
                    remember(ManifoldCache::Kind::Apart, -1, -1, sepE);
                    return false;
                }
            }
        }
    }
    out->separation = std::max({sepA, sepB, sepE});
    if (edgeA >= 0 && sepE > std::max(sepA, sepB) + kEdgeBias) {
        remember(ManifoldCache::Kind::Edge, edgeA, edgeB, sepE);
        EdgeContact(frame, edgeA, edgeB, sepE, axisE, reach, out);
        ToWorld(poseA, out);
        return true;
    }
    // The reference face is the one that parts them most; the incident face is the other solid's face
    // most against it.
    const bool refB = sepB > sepA + kFaceBias;
    const int fr = refB ? faceB : faceA;
    const glm::vec3 nr = refB ? s.nb[fr] : a.faces[fr].normal;
    const ConvexPolyhedron& inc = refB ? a : b;
    int fi = 0;
    float most = kInf;
    for (int f = 0; f < static_cast<int>(inc.faces.size()); ++f) {
        const float d = glm::dot(refB ? a.faces[f].normal : s.nb[f], nr);
        if (d < most) {
            most = d;
            fi = f;
        }
    }
    remember(refB ? ManifoldCache::Kind::FaceB : ManifoldCache::Kind::FaceA, fr, fi, out->separation);
    const float separation = out->separation;
    FaceContact(frame, refB, fr, fi, reach, out);
    out->separation = separation;
    ToWorld(poseA, out);
    return true;
}

float ConvexSeparationBruteForce(const ConvexPolyhedron& a, const Pose& poseA, const ConvexPolyhedron& b,
                                 const Pose& poseB) {
    std::vector<glm::vec3> wa, wb;
    for (const glm::vec3& v : a.vertices) wa.push_back(poseA.TransformPoint(v));
    for (const glm::vec3& v : b.vertices) wb.push_back(poseB.TransformPoint(v));
    auto along = [&](const glm::vec3& axis) {
        float loA = std::numeric_limits<float>::infinity(), hiA = -loA, loB = loA, hiB = -loA;
        for (const glm::vec3& v : wa) {
            loA = std::min(loA, glm::dot(axis, v));
            hiA = std::max(hiA, glm::dot(axis, v));
        }
        for (const glm::vec3& v : wb) {
            loB = std::min(loB, glm::dot(axis, v));
            hiB = std::max(hiB, glm::dot(axis, v));
        }
        return std::max(loB - hiA, loA - hiB);
    };
    float best = -std::numeric_limits<float>::infinity();
    for (const auto& f : a.faces) best = std::max(best, along(poseA.TransformDirection(f.normal)));
    for (const auto& f : b.faces) best = std::max(best, along(poseB.TransformDirection(f.normal)));
    for (const auto& ea : a.edges)
        for (const auto& eb : b.edges) {
            const glm::vec3 axis = glm::cross(wa[ea.v1] - wa[ea.v0], wb[eb.v1] - wb[eb.v0]);
            if (glm::length(axis) > 1e-6f) best = std::max(best, along(glm::normalize(axis)));
        }
    return best;
}

}  // namespace df
