/*
 * Measures meshes from their raw triangles and vertices for the mesh tests. The closedness check
 * first welds vertices by position, because corners duplicated for normals or uv would otherwise
 * look like open borders.
 */
#include "tests/content/meshes/MeshChecks.h"

#include <cmath>
#include <map>
#include <sstream>
#include <tuple>

namespace df::test {
namespace {

using Key = std::tuple<long, long, long>;

// Snaps a position to a grid of 1/20000 unit: 1.00001 and 1.0 both become 20000.
Key Weld(const Vec3& p) {
    auto q = [](float v) { return std::lround(v * 2e4f); };
    return {q(p.x), q(p.y), q(p.z)};
}

}  // namespace

int UnpairedEdges(const Mesh& mesh, std::string* detail) {
    std::map<Key, int> ids;
    auto id = [&](std::uint32_t v) {
        return ids.try_emplace(Weld(mesh.vertices[v]), static_cast<int>(ids.size())).first->second;
    };
    std::map<std::pair<int, int>, int> directed;
    const auto tris = mesh.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const int a = id(tris[t]), b = id(tris[t + 1]), c = id(tris[t + 2]);
        // Triangles that collapse after welding, such as those at a pole, have no surface and
        // would add false edges.
        if (a == b || b == c || c == a) continue;
        ++directed[{a, b}];
        ++directed[{b, c}];
        ++directed[{c, a}];
    }
    int bad = 0;
    std::ostringstream out;
    for (const auto& [edge, count] : directed) {
        auto it = directed.find({edge.second, edge.first});
        const int back = it == directed.end() ? 0 : it->second;
        // A border edge is seen once with no way back, so one missing triangle counts as three.
        if (count != 1 || back != 1) {
            if (++bad <= 4)
                out << "edge " << edge.first << "-" << edge.second << " x" << count << " back x" << back
                    << "; ";
        }
    }
    if (detail) *detail = out.str();
    return bad;
}

float SignedVolume(const Mesh& mesh) {
    const auto tris = mesh.triangles();
    double v = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 a = mesh.vertices[tris[t]], b = mesh.vertices[tris[t + 1]], c = mesh.vertices[tris[t + 2]];
        // Signed tetrahedra from the origin; their sum is a true volume only for a closed mesh.
        v += glm::dot(a, glm::cross(b - a, c - a)) / 6.0;
    }
    return static_cast<float>(v);
}

bool NormalsAreUnit(const Mesh& mesh) {
    if (mesh.normals.size() != mesh.vertices.size()) return false;
    for (const Vec3& n : mesh.normals)
        if (std::fabs(glm::length(n) - 1.0f) > 1e-3f) return false;
    return true;
}

int TriangleCount(const Mesh& mesh) {
    return static_cast<int>(mesh.triangles().size() / 3);
}

bool InsideBox(const Mesh& mesh, const Vec3& mn, const Vec3& mx) {
    for (const Vec3& p : mesh.vertices)
        if (glm::any(glm::lessThan(p, mn - 1e-4f)) || glm::any(glm::greaterThan(p, mx + 1e-4f))) return false;
    // An empty mesh fails instead of passing unchecked.
    return !mesh.vertices.empty();
}

}  // namespace df::test
