/*
 * Builds one mesh out of simple shapes, appending vertices to shared arrays and triangle indices
 * to one list per sub-mesh. Place, Paint, UvInMetres and SubMesh set state that later shapes pick
 * up, so they come before the shape they are meant for. Shapes work in local space: points go
 * through Vertex, which applies the transform and colour, and faces through Triangle, which files
 * them under the current sub-mesh. Cylinder, Sphere and Capsule are profiles handed to Lathe.
 * Faces run clockwise seen from outside, in a left-handed frame. Build copies the result into a
 * Mesh.
 */
#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"

namespace df {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTau = 2.0f * kPi;

float Radians(float degrees) {
    return degrees * kPi / 180.0f;
}

// Grid coordinates along one axis of a rounded box face: flat middle, then the rounding spread evenly
// in angle up to the 45 degree line where the neighbouring face takes over.
std::vector<float> RoundedAxis(float inner, float radius, int segments) {
    // The outermost coordinate is inner + radius, as tan 45 is 1, which is the box's half size.
    // With inner 0.3, radius 0.1 and one segment the list is -0.4, -0.3, 0.3, 0.4.
    std::vector<float> coords;
    for (int k = segments; k >= 1; --k)
        coords.push_back(-(inner + radius * std::tan(Radians(45.0f * static_cast<float>(k) / segments))));
    coords.push_back(-inner);
    // Without a flat middle, -inner and inner coincide, and a second copy would add a strip of
    // zero width.
    if (inner > 1e-6f) coords.push_back(inner);
    for (int k = 1; k <= segments; ++k)
        coords.push_back(inner + radius * std::tan(Radians(45.0f * static_cast<float>(k) / segments)));
    return coords;
}

struct FaceFrame {
    Vec3 n, u, v;
};

// Seen from outside each face: v up, u to the right, so corners (-,-) (-,+) (+,+) (+,-) are clockwise.
std::vector<FaceFrame> BoxFaces() {
    std::vector<FaceFrame> faces;
    for (const Vec3 n :
         {Vec3(1, 0, 0), Vec3(-1, 0, 0), Vec3(0, 1, 0), Vec3(0, -1, 0), Vec3(0, 0, 1), Vec3(0, 0, -1)}) {
        // The top and bottom faces take z as their up: y runs along their normal, so the cross
        // product below would be zero.
        const Vec3 v = std::fabs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        faces.push_back({n, glm::cross(v, -n), v});
    }
    return faces;
}

// Picks the component of values that an axis-aligned unit vector points along, whatever its sign:
// (-1, 0, 0) with (2, 3, 4) gives 2.
float Along(const Vec3& axis, const Vec3& values) {
    return glm::dot(glm::abs(axis), values);
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) : name_(std::move(name)) {}

MeshBuilder& MeshBuilder::Place(const Vec3& position, const Vec3& euler, const Vec3& scale) {
    // Points are scaled first, then turned, then moved, so the position itself is not scaled. The
    // result replaces the former transform and does not add to it.
    Mat4 m = glm::translate(Mat4(1), position) * glm::mat4_cast(QuatFromEuler(euler));
    return SetTransform(glm::scale(m, scale));
}

MeshBuilder& MeshBuilder::SetTransform(const Mat4& transform) {
    transform_ = transform;
    const glm::mat3 linear(transform);
    // Normals need the inverse transpose to stay perpendicular to the surface under uneven scale:
    // stretching y by 2 halves a normal's y before it is brought back to unit length.
    normalMatrix_ = glm::transpose(glm::inverse(linear));
    // A negative determinant means the transform reflects, which turns clockwise faces
    // counter-clockwise; Triangle swaps two corners to undo that.
    mirrored_ = glm::determinant(linear) < 0;
    return *this;
}

MeshBuilder& MeshBuilder::Paint(const Color& color) {
    color_ = color;
    return *this;
}

MeshBuilder& MeshBuilder::UvInMetres(bool on) {
    uvInMetres_ = on;
    return *this;
}

MeshBuilder& MeshBuilder::SubMesh(int index) {
    subMesh_ = std::max(index, 0);
    // The list grows and never shrinks, so going back to a lower index keeps the triangles already
    // filed. Skipped indices stay as empty sub-meshes, which Build still passes on.
    if (static_cast<std::size_t>(subMesh_) >= triangles_.size())
        triangles_.resize(static_cast<std::size_t>(subMesh_) + 1);
    return *this;
}

Vec3 MeshBuilder::Direction(const Vec3& n) const {
    const Vec3 d = normalMatrix_ * n;
    const float len = glm::length(d);
    // A normal with no usable length becomes straight up, which avoids a division by zero.
    return len > 1e-12f ? d / len : Vec3(0, 1, 0);
}

// The transform and colour are baked in here, so later Place or Paint calls leave existing
// vertices alone. The four arrays grow together, and the returned index is valid for every
// sub-mesh.
std::uint32_t MeshBuilder::Vertex(const Vec3& position, const Vec3& normal, const Vec2& uv) {
    vertices_.push_back(Point(position));
    normals_.push_back(Direction(normal));
    uv_.push_back(uv);
    colors_.push_back(color_);
    return static_cast<std::uint32_t>(vertices_.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    auto& tris = triangles_[static_cast<std::size_t>(subMesh_)];
    // This reads the transform set now, not the one the vertices were made with, so the transform
    // must not change between a shape's vertices and its triangles.
    if (mirrored_)
        tris.insert(tris.end(), {a, c, b});
    else
        tris.insert(tris.end(), {a, b, c});
}

// The corners go round the quad in order, clockwise from outside; the two triangles share the
// diagonal from a to c.
void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Box(const Vec3& size) {
    const Vec3 h = size * 0.5f;
    // Each face gets its own four vertices, because neighbouring faces need different normals at a
    // shared corner to keep the edge hard.
    for (const FaceFrame& f : BoxFaces()) {
        std::uint32_t idx[4];
        int k = 0;
        for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)}) {
            const Vec3 p = f.n * h + f.u * (corner.x * Along(f.u, h)) + f.v * (corner.y * Along(f.v, h));
            const Vec2 extent(Along(f.u, h), Along(f.v, h));
            // corner + 1 is 0 or 2, so times the half extent it runs from 0 to the face's full
            // size, and times 0.5 from 0 to 1.
            idx[k++] = Vertex(p, f.n, uvInMetres_ ? (corner + 1.0f) * extent : (corner + 1.0f) * 0.5f);
        }
        Quad(idx[0], idx[1], idx[2], idx[3]);
    }
}

void MeshBuilder::RoundedBox(const Vec3& size, float radius, int segments) {
    const Vec3 h = size * 0.5f;
    // The radius can't pass the smallest half size, or the inner box would turn inside out: size
    // (1, 0.2, 1) with radius 0.3 is rounded by 0.1.
    radius = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
    if (radius <= 1e-6f || segments < 1) {
        Box(size);
        return;
    }
    const Vec3 inner = h - Vec3(radius);
    for (const FaceFrame& f : BoxFaces()) {
        const std::vector<float> cu = RoundedAxis(Along(f.u, inner), radius, segments);
        const std::vector<float> cv = RoundedAxis(Along(f.v, inner), radius, segments);
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (float a : cu) {
            for (float b : cv) {
                // The point starts on the flat face plane, is clamped to the inner box and pushed
                // out again by the radius. On the flat part this returns p itself. With radius 0.1
                // and a 0.1 beyond the inner box, p - core is 0.1 along both n and u, a 45 degree
                // normal that the neighbouring face reaches too, so the edges meet.
                const Vec3 p = f.n * (Along(f.n, inner) + radius) + f.u * a + f.v * b;
                const Vec3 core = glm::clamp(p, -inner, inner);
                const Vec3 dir = glm::normalize(p - core);
                const Vec2 uv = uvInMetres_
                                    ? Vec2(a + Along(f.u, h), b + Along(f.v, h))
                                    : Vec2(a / (2 * Along(f.u, h)) + 0.5f, b / (2 * Along(f.v, h)) + 0.5f);
                Vertex(core + dir * radius, dir, uv);
            }
        }
        const auto rows = static_cast<std::uint32_t>(cv.size());
        for (std::uint32_t i = 0; i + 1 < cu.size(); ++i)
            for (std::uint32_t j = 0; j + 1 < rows; ++j) {
                // Vertices are stored column by column, v running fastest, so a + 1 is one step up
                // and a + rows one step to the right.
                const std::uint32_t a = base + i * rows + j;
                Quad(a, a + 1, a + rows + 1, a + rows);
            }
    }
}

// Spins a profile of (radius, height) points round the y axis. The profile must run from bottom to
// top along the outside for the faces and normals to point outwards.
void MeshBuilder::Lathe(const std::vector<Vec2>& profile, int sides, float creaseDegrees) {
    const std::size_t n = profile.size();
    if (n < 2 || sides < 3) return;
    std::vector<Vec2> segNormal(n - 1);
    std::vector<float> along(n, 0.0f);
    for (std::size_t s = 0; s + 1 < n; ++s) {
        const Vec2 d = profile[s + 1] - profile[s];
        const float len = glm::length(d);
        // The segment's direction turned a quarter: one going straight up, (0, 1), gets the
        // outward normal (1, 0). Repeated points have no direction and take that same normal.
        segNormal[s] = len > 0 ? Vec2(d.y, -d.x) / len : Vec2(1, 0);
        along[s + 1] = along[s] + len;
    }
    const float total = std::max(along.back(), 1e-6f);
    const float crease = std::cos(Radians(creaseDegrees));
    auto pointNormal = [&](std::size_t s, std::size_t point) {
        // At the first segment's start s - 1 wraps round to a huge index, so other may be used
        // only after hasOther has been checked.
        const std::size_t other = point == s ? s - 1 : s + 1;
        Vec2 normal = segNormal[s];
        const bool hasOther = point == s ? s > 0 : s + 1 < n - 1;
        // The cosine falls as the angle grows, so a dot product above it means a bend gentler than
        // the crease angle. Both segments then arrive at the same averaged normal and the bend
        // looks smooth; a sharper one keeps two normals and a hard edge.
        if (hasOther && glm::dot(segNormal[other], normal) > crease)
            normal = glm::normalize(segNormal[other] + normal);
        // On the axis the surface is flat: straight up or down.
        if (profile[point].x <= 1e-6f) normal = Vec2(0, normal.y >= 0 ? 1.0f : -1.0f);
        return normal;
    };
    for (std::size_t s = 0; s + 1 < n; ++s) {
        // Each segment makes its own two rings, so that the point between two segments can carry a
        // different normal on either side.
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        for (std::size_t end = 0; end < 2; ++end) {
            const std::size_t point = s + end;
            const Vec2 p = profile[point];
            const Vec2 pn = pointNormal(s, point);
            // The first column is repeated at the end, because the seam needs both u = 0 and u = 1
            // at the same place.
            for (int j = 0; j <= sides; ++j) {
                const float t = kTau * static_cast<float>(j) / static_cast<float>(sides);
                const float c = std::cos(t), sn = std::sin(t);
                Vertex(Vec3(p.x * c, p.y, p.x * sn), Vec3(pn.x * c, pn.y, pn.x * sn),
                       Vec2(static_cast<float>(j) / static_cast<float>(sides), along[point] / total));
            }
        }
        const auto ring = static_cast<std::uint32_t>(sides + 1);
        const bool startOnAxis = profile[s].x <= 1e-6f, endOnAxis = profile[s + 1].x <= 1e-6f;
        if (startOnAxis && endOnAxis) continue;
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(sides); ++j) {
            const std::uint32_t a = base + j, d = base + j + 1, b = base + ring + j, c = base + ring + j + 1;
            // On the axis a whole ring falls onto one point, so one triangle of each quad has no
            // area and is left out.
            if (!startOnAxis) Triangle(a, c, d);
            if (!endOnAxis) Triangle(a, b, c);
        }
    }
}

void MeshBuilder::Cylinder(float radiusBottom, float radiusTop, float height, int sides, bool caps) {
    std::vector<Vec2> profile;
    // A cap is the profile carried in to the axis. An end of radius 0 is already there, so a
    // cone's tip gets none.
    if (caps && radiusBottom > 0) profile.emplace_back(0.0f, 0.0f);
    profile.emplace_back(radiusBottom, 0.0f);
    profile.emplace_back(radiusTop, height);
    if (caps && radiusTop > 0) profile.emplace_back(0.0f, height);
    Lathe(profile, sides);
}

void MeshBuilder::Sphere(float radius, int rings, int sides) {
    std::vector<Vec2> profile;
    // Two rings are the least that leave a point off the axis between the poles.
    rings = std::max(rings, 2);
    for (int i = 0; i <= rings; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get a radius of exactly 0 instead of the rounded sine of pi. The minus sign
        // starts the profile at the bottom, as Lathe needs.
        profile.emplace_back(i == 0 || i == rings ? 0.0f : radius * std::sin(a), -radius * std::cos(a));
    }
    Lathe(profile, sides, 90.0f);
}

void MeshBuilder::Capsule(float radius, float height, int rings, int sides) {
    // The height includes both round ends: radius 0.06 and height 0.42 leave 0.15 of straight side
    // above and below the centre. Anything shorter than twice the radius has no straight part.
    const float straight = std::max(height * 0.5f - radius, 0.0f);
    // The rings are shared between the two ends, rounded down: 3 gives one step per end, which
    // makes each end a plain cone.
    const int half = std::max(rings / 2, 1);
    std::vector<Vec2> profile;
    for (int i = 0; i <= half; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half);
        profile.emplace_back(i == 0 ? 0.0f : radius * std::sin(a), -straight - radius * std::cos(a));
    }
    for (int i = 0; i <= half; ++i) {
        const float a = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(half);
        profile.emplace_back(i == half ? 0.0f : radius * std::cos(a), straight + radius * std::sin(a));
    }
    Lathe(profile, sides, 90.0f);
}

void MeshBuilder::Torus(float majorRadius, float minorRadius, int majorSides, int minorSides) {
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // The ring lies flat round the y axis. Both loops run one step past the last side, so the
    // seams have their own vertices with uv 1.
    for (int i = 0; i <= majorSides; ++i) {
        const float a = kTau * static_cast<float>(i) / static_cast<float>(majorSides);
        for (int j = 0; j <= minorSides; ++j) {
            const float b = kTau * static_cast<float>(j) / static_cast<float>(minorSides);
            const Vec3 n(std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a));
            const Vec3 centre(majorRadius * std::cos(a), 0, majorRadius * std::sin(a));
            Vertex(centre + n * minorRadius, n,
                   Vec2(static_cast<float>(i) / majorSides, static_cast<float>(j) / minorSides));
        }
    }
    const auto row = static_cast<std::uint32_t>(minorSides + 1);
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(majorSides); ++i)
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(minorSides); ++j) {
            const std::uint32_t a = base + i * row + j;
            Quad(a, a + 1, a + row + 1, a + row);
        }
}

// The quad is centred on the origin and faces -z, with u growing towards +x and v towards +y.
void MeshBuilder::QuadXY(const Vec2& size) {
    std::uint32_t idx[4];
    int k = 0;
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(-1, 1), Vec2(1, 1), Vec2(1, -1)})
        idx[k++] = Vertex(Vec3(corner * size * 0.5f, 0), Vec3(0, 0, -1), (corner + 1.0f) * 0.5f);
    Quad(idx[0], idx[1], idx[2], idx[3]);
}

void MeshBuilder::FlatPolygon(const Outline& outline, bool facingUp, const Vec2& uvMin, const Vec2& uvMax) {
    if (!polygon::IsSimple(outline)) {
        Log::Warning("Mesh ", name_, ": a flat outline of ", outline.size(),
                     " points crosses itself; left out");
        return;
    }
    const std::vector<std::uint32_t> tris = polygon::Triangulate(outline);
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // uvMin and uvMax are the outline positions that get uv 0 and 1. The span keeps its sign, so
    // swapping them mirrors the picture: from 1 to -1 the span is -2, and p = -1 gets 1. The small
    // terms keep it from being zero.
    const Vec2 span = glm::max(glm::abs(uvMax - uvMin), Vec2(1e-6f)) * glm::sign(uvMax - uvMin + Vec2(1e-9f));
    for (const Vec2& p : outline)
        Vertex(Vec3(p.x, 0, p.y), Vec3(0, facingUp ? 1.0f : -1.0f, 0), (p - uvMin) / span);
    // Counter-clockwise in (x, z) faces down in a left-handed frame.
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        if (facingUp)
            Triangle(base + tris[t], base + tris[t + 2], base + tris[t + 1]);
        else
            Triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
    }
}

// Makes a solid from an outline in x and y, centred on z = 0 with its front at -z. Rings of
// vertices go from the front rim to the back rim, quads join each ring to the next, and the caps
// close the ends. The outline must run counter-clockwise for the sides to face outwards.
void MeshBuilder::Extrude(const Outline& outline, const ExtrudeOptions& o) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    if (!polygon::IsSimple(outline)) {
        Log::Warning("Mesh ", name_, ": an extruded outline of ", n, " points crosses itself; left out");
        return;
    }
    const std::vector<std::uint32_t> capTris = polygon::Triangulate(outline);
    const std::vector<Vec2> corner = polygon::CornerNormals(outline);
    Vec2 uvMin = o.uvMin, uvMax = o.uvMax;
    // Equal corners ask for the uv to be fitted to the outline's own bounds.
    if (uvMin == uvMax) {
        uvMin = polygon::Min(outline);
        uvMax = polygon::Max(outline);
    }
    const Vec2 span = uvMax - uvMin;
    auto uvOf = [&](Vec2 p) {
        return Vec2(std::fabs(span.x) > 1e-9f ? (p.x - uvMin.x) / span.x : 0.0f,
                    std::fabs(span.y) > 1e-9f ? (p.y - uvMin.y) / span.y : 0.0f);
    };
    const float half = o.depth * 0.5f;
    // Staying under half the depth keeps some straight side between the front and back bevels.
    const float bevel = std::clamp(o.bevel, 0.0f, half * 0.95f);
    const int steps = bevel > 0 ? std::max(o.bevelSteps, 1) : 0;

    struct Ring {
        Outline points;
        float z;
        float cosA, sinA;  // normal = (corner * sinA, cosA)
    };
    std::vector<Ring> rings;
    auto rim = [&](int k, float side) {
        const float a = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(std::max(steps, 1));
        // The bevel is a quarter circle from the cap (k = 0) to the side (k = steps). With depth
        // 0.2, bevel 0.02 and two steps, the front rings are inset by 0.02, 0.0059 and 0, at z =
        // -0.1, -0.094 and -0.08.
        const float inset = bevel * (1.0f - std::sin(a));
        Ring r{inset > 1e-7f ? polygon::InsetRing(outline, inset) : outline,
               side * ((half - bevel) + bevel * std::cos(a)), side * std::cos(a), std::sin(a)};
        if (steps == 0) r = Ring{outline, side * half, 0.0f, 1.0f};
        return r;
    };
    for (int k = 0; k <= steps; ++k) rings.push_back(rim(k, -1.0f));
    // Counting down puts the back's outer ring first, so the quads between the two halves form the
    // straight side and z keeps rising.
    for (int k = steps; k >= 0; --k) rings.push_back(rim(k, 1.0f));

    std::vector<std::uint32_t> starts;
    for (const Ring& r : rings) {
        starts.push_back(static_cast<std::uint32_t>(vertices_.size()));
        // The first point is repeated at the end so that the quads can use i + 1 without wrapping
        // round. Each ring must have one point per outline corner, as the quads pair rings by
        // index.
        for (std::size_t i = 0; i <= n; ++i) {
            const std::size_t k = i % n;
            Vertex(Vec3(r.points[k], r.z), Vec3(corner[k] * r.sinA, r.cosA), uvOf(r.points[k]));
        }
    }
    for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
        // With no depth the front and back rings coincide, and the quads between them would have
        // no area.
        if (std::fabs(rings[r + 1].z - rings[r].z) < 1e-7f && rings[r].points == rings[r + 1].points)
            continue;
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::uint32_t a = starts[r] + i, b = starts[r] + i + 1;
            const std::uint32_t c = starts[r + 1] + i + 1, d = starts[r + 1] + i;
            Quad(a, b, c, d);
        }
    }
    auto cap = [&](const Ring& r, bool back) {
        const auto base = static_cast<std::uint32_t>(vertices_.size());
        // The cap has its own vertices, because its flat normal differs from the one the sides
        // carry at the rim.
        for (const Vec2& p : r.points) Vertex(Vec3(p, r.z), Vec3(0, 0, back ? 1.0f : -1.0f), uvOf(p));
        // A rim ring may repeat points where loops were pulled tight: clip its distinct points.
        Outline distinct;
        std::vector<std::uint32_t> index;
        for (std::uint32_t i = 0; i < n; ++i)
            if (distinct.empty() || glm::length(r.points[i] - distinct.back()) > 1e-7f) {
                distinct.push_back(r.points[i]);
                // Remembers where each kept point sits in the ring. If points 1 and 2 coincide, 0,
                // 1, 3, 4 are kept, and a triangle (0, 2, 3) on them becomes (0, 3, 4) on the
                // ring.
                index.push_back(i);
            }
        // The loop above compares neighbours in order, so points at the end that repeat the first
        // are removed here.
        while (distinct.size() > 3 && glm::length(distinct.front() - distinct.back()) <= 1e-7f) {
            distinct.pop_back();
            index.pop_back();
        }
        std::vector<std::uint32_t> tris = polygon::Triangulate(distinct);
        if (tris.empty())
            tris = capTris;
        else
            for (auto& t : tris) t = index[t];
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            if (back)
                Triangle(base + tris[t], base + tris[t + 1], base + tris[t + 2]);
            else
                Triangle(base + tris[t], base + tris[t + 2], base + tris[t + 1]);
        }
    };
    if (o.capFront) cap(rings.front(), false);
    if (o.capBack) cap(rings.back(), true);
}

int MeshBuilder::triangleCount() const {
    std::size_t count = 0;
    for (const auto& t : triangles_) count += t.size() / 3;
    return static_cast<int>(count);
}

// The arrays are copied, so the builder is unchanged and can go on growing or build again.
std::shared_ptr<Mesh> MeshBuilder::Build() const {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = name_;
    mesh->vertices = vertices_;
    mesh->normals = normals_;
    mesh->uv = uv_;
    mesh->colors = colors_;
    mesh->SetSubMeshCount(static_cast<int>(triangles_.size()));
    for (std::size_t s = 0; s < triangles_.size(); ++s)
        mesh->SetTriangles(triangles_[s], static_cast<int>(s));
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace df
