/*
 * Builds closed solids with known shape and provides the measurements that the cutting tests apply
 * to them. Box and Ring consist of flat quads, while Fish adds two triangle fans; all of them
 * repeat vertices wherever normals or uv differ. Neighbouring faces therefore share positions but
 * not indices, and IsClosed joins them through WeldByPosition before it pairs edges. This works
 * only if a shared corner is computed to exactly the same floats each time, so the builders reuse
 * the same expressions for it.
 */
#include "tests/engine/render/MeshShapes.h"

#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace df::test {
namespace {
void AddQuad(Mesh& m, std::vector<std::uint32_t>& tris, const Vec3& a, const Vec3& b, const Vec3& c,
             const Vec3& d) {
    // Read before the corners are added. For the second quad of a box it is 4, giving triangles 4
    // 5 6 and 4 6 7.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // The order of the corners decides which way the quad faces. The first three must not lie on
    // one line, or the zero cross product cannot be normalised.
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    for (const Vec3& p : {a, b, c, d}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
    }
    m.uv.insert(m.uv.end(), {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)});
    tris.insert(tris.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A star-shaped outline around the origin: body ellipse, forked tail towards -x.
Vec2 FishPoint(int i, int segments) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
    const Vec2 dir(std::cos(a), std::sin(a));
    // The ellipse in polar form: radius 1 along x and 0.5 along y.
    float r = 1.0f / std::sqrt(dir.x * dir.x / 1.0f + dir.y * dir.y / 0.25f);  // ellipse 2 x 1
    // The angular distance from the -x direction, the same on both sides, so one formula shapes
    // both lobes.
    const float fromTail = std::fabs(std::remainder(a - glm::pi<float>(), glm::two_pi<float>()));
    if (fromTail < 0.6f) {
        // Two fin lobes at +-0.35 rad from the tail axis with a notch between them.
        const float lobe = std::exp(-std::pow((fromTail - 0.35f) / 0.12f, 2.0f));
        // At 0.35 rad the lobe is 1 and the radius about 0.86 + 1.1 = 1.96, which puts the tip
        // near x = -1.84. On the axis the lobe is almost 0 and the radius stays about 1, so a cut
        // at x = -1.5 meets two separate fins.
        r += 1.1f * lobe;
    }
    return dir * r;
}
}  // namespace

std::shared_ptr<Mesh> Box(const Vec3& size) {
    auto m = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    std::vector<std::uint32_t> tris;
    // Takes signs of -1 or 1 for each axis. Faces that meet in a corner get it from the same
    // products, so the weld finds identical values.
    const auto P = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
    // Wound so that cross(b - a, c - a) points out of the box.
    AddQuad(*m, tris, P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1), P(1, -1, -1));  // -z
    AddQuad(*m, tris, P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1), P(-1, -1, 1));      // +z
    AddQuad(*m, tris, P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1), P(-1, -1, -1));  // -x
    AddQuad(*m, tris, P(1, -1, -1), P(1, 1, -1), P(1, 1, 1), P(1, -1, 1));      // +x
    AddQuad(*m, tris, P(-1, -1, 1), P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1));  // -y
    AddQuad(*m, tris, P(-1, 1, -1), P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1));      // +y
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Fish(int segments, float thickness) {
    auto m = std::make_shared<Mesh>();
    std::vector<std::uint32_t> tris;
    const float hz = thickness * 0.5f;
    // Faces: a fan from the centre (the outline is star-shaped around it).
    for (float z : {-hz, hz}) {
        // Each face stores its centre followed by its outline. With 64 segments the centres are
        // vertices 0 and 65.
        const auto centre = static_cast<std::uint32_t>(m->vertices.size());
        m->vertices.emplace_back(0, 0, z);
        m->normals.emplace_back(0, 0, z < 0 ? -1 : 1);
        m->uv.emplace_back(0.5f, 0.5f);
        for (int i = 0; i < segments; ++i) {
            const Vec2 p = FishPoint(i, segments);
            m->vertices.emplace_back(p.x, p.y, z);
            m->normals.emplace_back(0, 0, z < 0 ? -1 : 1);
            m->uv.emplace_back(p.x * 0.25f + 0.5f, p.y * 0.25f + 0.5f);
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = centre + 1 + static_cast<std::uint32_t>(i);
            // The last point connects back to the first, which closes the fan.
            const std::uint32_t b = centre + 1 + static_cast<std::uint32_t>((i + 1) % segments);
            // The outline runs counter-clockwise in xy; the -z face turns it round to face out.
            if (z < 0)
                tris.insert(tris.end(), {centre, b, a});
            else
                tris.insert(tris.end(), {centre, a, b});
        }
    }
    for (int i = 0; i < segments; ++i) {
        // The index wraps before the angle is computed. An angle of a full turn would give
        // slightly different floats than 0 and leave a seam that the exact weld cannot close.
        const Vec2 p = FishPoint(i, segments), q = FishPoint((i + 1) % segments, segments);
        AddQuad(*m, tris, Vec3(p, -hz), Vec3(q, -hz), Vec3(q, hz), Vec3(p, hz));
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Ring(int segments, float inner, float outer, float thickness) {
    auto m = std::make_shared<Mesh>();
    std::vector<std::uint32_t> tris;
    const float hz = thickness * 0.5f;
    // Wraps the index for the same reason, so callers may pass i + 1 freely.
    const auto at = [&](int i, float r, float z) {
        const float a =
            glm::two_pi<float>() * static_cast<float>(i % segments) / static_cast<float>(segments);
        return Vec3(std::cos(a) * r, std::sin(a) * r, z);
    };
    for (int i = 0; i < segments; ++i) {
        // The four quads of a segment are the bottom, top, outer and inner walls, wound to face
        // out of the solid. The inner radius must be above zero, or the first two corners here
        // coincide and the normal is undefined.
        AddQuad(*m, tris, at(i, inner, -hz), at(i + 1, inner, -hz), at(i + 1, outer, -hz), at(i, outer, -hz));
        AddQuad(*m, tris, at(i, outer, hz), at(i + 1, outer, hz), at(i + 1, inner, hz), at(i, inner, hz));
        AddQuad(*m, tris, at(i, outer, -hz), at(i + 1, outer, -hz), at(i + 1, outer, hz), at(i, outer, hz));
        AddQuad(*m, tris, at(i, inner, hz), at(i + 1, inner, hz), at(i + 1, inner, -hz), at(i, inner, -hz));
    }
    m->SetTriangles(std::move(tris));
    m->RecalculateBounds();
    return m;
}

Welded WeldByPosition(const Mesh& mesh) {
    std::map<std::tuple<float, float, float>, int> weld;
    std::vector<int> id(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3& p = mesh.vertices[i];
        // Numbers go out in order of first appearance: positions A, B, A give 0, 1, 0 and a count
        // of 2. The match is exact, so points that differ by one rounding step stay separate.
        id[i] = weld.try_emplace({p.x + 0.0f, p.y + 0.0f, p.z + 0.0f}, static_cast<int>(weld.size()))
                    .first->second;
    }
    return {std::move(id), static_cast<int>(weld.size())};
}

bool IsClosed(const Mesh& mesh) {
    const std::vector<int> id = WeldByPosition(mesh).id;
    std::map<std::pair<int, int>, int> directed;
    const auto tris = mesh.triangles();
    // Without this a mesh with no triangles would pass, since no edge could fail.
    if (tris.empty()) return false;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3)
        for (int k = 0; k < 3; ++k) ++directed[{id[tris[t + k]], id[tris[t + (k + 1) % 3]]}];
    for (const auto& [edge, count] : directed) {
        // A count of 2 means that two triangles run along the edge in the same direction, as when
        // one of them is flipped. A missing twin means a hole.
        if (count != 1) return false;
        auto twin = directed.find({edge.second, edge.first});
        if (twin == directed.end() || twin->second != 1) return false;
    }
    return true;
}

double Volume(const Mesh& mesh) {
    double v = 0;
    const auto tris = mesh.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const glm::dvec3 a(mesh.vertices[tris[t]]), b(mesh.vertices[tris[t + 1]]),
            c(mesh.vertices[tris[t + 2]]);
        // Adds the signed tetrahedron between the origin and the triangle. In a unit box each face
        // contributes 1/6, in total 1. For a closed mesh the result does not depend on where the
        // origin lies.
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return v;
}

}  // namespace df::test
