/*
 * Builds a tube mesh along a chain of waypoint objects. CalculateCurvedPath reads the live
 * waypoints' world positions into oripaths and smooths a copy of them in subpaths; BuildMesh then
 * sets rings of vertices along subpaths, closes both ends and fills the MeshFilter's mesh.
 * RefreshAll also finds or adds the renderer and filter first, while Refresh and the timed Update
 * run just the last two steps. Dye marks from SetDyeColor show at the next build when vertex
 * colours are on. MeshToString and MeshToFile write a finished mesh out as OBJ text.
 */
#include "game/foods/VoskCurvedLine3D.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/foods/TextFileWriter.h"

namespace df {

namespace {

constexpr float kTinyLength = 1e-7f;
const char* const kLineMeshName = "Line Mesh";

Vec3 SafeNormalize(const Vec3& v, const Vec3& fallback) {
    const float len = glm::length(v);
    return len > kTinyLength ? v / len : fallback;
}

// Any unit vector perpendicular to d, for a direction that runs along the reference axis.
Vec3 AnyPerpendicular(const Vec3& d) {
    // d must be of unit length. Below 0.9 on x it stands more than 25 degrees off the x axis, so
    // the cross product is well away from zero.
    const Vec3 other = std::fabs(d.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    return glm::normalize(glm::cross(d, other));
}

// Shortest text that reads back as the same float, never with a decimal comma: the OBJ format has one
// number syntax whatever the player's locale.
void AppendNumber(std::string& out, float value) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

}  // namespace

void VoskCurvedLine3D::Awake() {
    RefreshAll();
}

void VoskCurvedLine3D::Update() {
    if (!IsAutoRefresh() || !IsInFrustum() || paths.size() < 2) return;
    // The timer stands still while the tube is out of view, and a due refresh does not apply a
    // changed material; that takes RefreshAll.
    refresh_timer += Time::deltaTime();
    if (refresh_timer > refresh_rate) {
        refresh_timer = 0.0f;
        CalculateCurvedPath();
        BuildMesh();
    }
}

void VoskCurvedLine3D::RefreshAll() {
    RefreshRenderer();
    CalculateCurvedPath();
    BuildMesh();
}

void VoskCurvedLine3D::Refresh() {
    CalculateCurvedPath();
    BuildMesh();
}

void VoskCurvedLine3D::RefreshRenderer() {
    // The tube cannot exist without both; templates that forgot them still get a working tube.
    render = gameObject()->GetComponent<MeshRenderer>();
    if (!render) render = gameObject()->AddComponent<MeshRenderer>();
    mesh = gameObject()->GetComponent<MeshFilter>();
    if (!mesh) mesh = gameObject()->AddComponent<MeshFilter>();
    if (!mesh->sharedMesh()) {
        auto m = std::make_shared<Mesh>();
        m->name = kLineMeshName;
        mesh->SetSharedMesh(std::move(m));
    }
    if (material && render->material() != material) render->SetMaterial(material);
}

void VoskCurvedLine3D::NewMesh() {
    if (!mesh) RefreshRenderer();
    auto m = std::make_shared<Mesh>();
    m->name = kLineMeshName;
    mesh->SetSharedMesh(std::move(m));
    RefreshAll();
}

void VoskCurvedLine3D::CalculateCurvedPath() {
    oripaths.clear();
    subpaths.clear();
    if (paths.size() < 2) return;
    for (const auto& p : paths) {
        // A waypoint that has been destroyed is left out, and the path runs straight on to the
        // next live one.
        if (GameObject* g = p.get()) {
            oripaths.push_back(g->transform().position());
            subpaths.push_back(g->transform().position());
        }
    }
    // With fewer than two live points there is no path to smooth or pipe along.
    if (oripaths.size() < 2) {
        oripaths.clear();
        subpaths.clear();
        return;
    }
    if (precision > 0) CalculateCurvedPathDiv(0);
    if (skip_extremities && paths.size() > 3) {
        // Each smoothing pass doubles the point count, so one waypoint stands for 2^precision
        // points and that many go from each end. Five waypoints at precision 2 give 20 points; 4
        // go from each end and 12 stay.
        const auto cut = static_cast<std::size_t>(std::lround(std::pow(2.0, precision)));
        if (2 * cut >= subpaths.size()) {
            subpaths.clear();
        } else {
            subpaths.erase(subpaths.end() - static_cast<std::ptrdiff_t>(cut), subpaths.end());
            subpaths.erase(subpaths.begin(), subpaths.begin() + static_cast<std::ptrdiff_t>(cut));
        }
    }
}

// Corner cutting: a segment is replaced by two points at the shares shape and 1 - shape, and the
// inner points themselves are dropped, while the first and last stay. With shape 0.25, points at
// 0, 4 and 8 become 0, 1, 3, 5, 7 and 8. It calls itself until precision passes are done.
void VoskCurvedLine3D::CalculateCurvedPathDiv(int div) {
    const std::size_t n = subpaths.size();
    if (n < 2) return;
    scratch_.clear();
    scratch_.reserve(2 * n);
    scratch_.push_back(subpaths[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Vec3 seg = subpaths[i + 1] - subpaths[i];
        scratch_.push_back(subpaths[i] + seg * shape);
        scratch_.push_back(subpaths[i] + seg * (1.0f - shape));
    }
    scratch_.push_back(subpaths[n - 1]);
    subpaths.swap(scratch_);
    if (div + 1 < precision) CalculateCurvedPathDiv(div + 1);
}

Vec3 VoskCurvedLine3D::ReferenceAxis() const {
    const Transform& t = transform();
    switch (axis_ref) {
        case AxisType::AxisX:
            return SafeNormalize(t.right(), Vec3(1, 0, 0));
        case AxisType::AxisZ:
            return SafeNormalize(t.forward(), Vec3(0, 0, 1));
        case AxisType::AxisY:
        default:
            return SafeNormalize(t.up(), Vec3(0, 1, 0));
    }
}

// Empties the mesh first, so that a path too short for a tube leaves nothing drawn from the build
// before. A ring is N + 1 vertices around one path point, R is the number of rings, and lengths
// along the path are in world units.
void VoskCurvedLine3D::BuildMesh() {
    if (!mesh) RefreshRenderer();
    Mesh& m = *mesh->mesh();
    m.Clear();
    const std::size_t pathCount = subpaths.size();
    if (pathCount < 2) {
        totalDistance = 0.0f;
        return;
    }
    const int profileCount = static_cast<int>(points.size());
    numberOfPoints = frequency * profileCount;
    const int N = numberOfPoints;

    float limit = max_length > 0.01f ? max_length : std::numeric_limits<float>::infinity();
    int R = 0;
    float full = 0.0f;
    for (std::size_t i = 1; i < pathCount; ++i) {
        full += glm::length(subpaths[i] - subpaths[i - 1]);
        // R ends as the last point index within the limit, and rings stand on points 0 to R - 1.
        // Points 1 apart with a limit of 2.5 give R = 2. The sum runs on past the limit, so
        // totalDistance is the whole path's length and not the laid part's.
        if (full <= limit) R = static_cast<int>(i);
    }
    totalDistance = full;
    limit = std::min(limit, full);
    // Without two rings there is nothing to join, and no profile means no ring at all.
    if (R < 2 || N <= 0) return;

    // The ring's first point is stored twice, so that the texture can run from 0 to 1 around it
    // without a jump back; the 2 extra are the cap centres. N = 4 and R = 3 give 17 vertices and
    // 114 indices.
    const std::size_t vertexCount = static_cast<std::size_t>(R) * (N + 1) + 2;
    const std::size_t indexCount =
        6 * static_cast<std::size_t>(R) * (N + 1) + 6 * static_cast<std::size_t>(N);
    if (vertices.size() != vertexCount) {
        vertices.resize(vertexCount);
        normals.resize(vertexCount);
        uv.resize(vertexCount);
        vertColors.resize(vertexCount);
    }
    // Six slots are kept per ring vertex, though the last ring and the doubled seam vertex start
    // no quad; their slots are zero after a resize, which makes triangles without area.
    if (triangles.size() != indexCount) triangles.assign(indexCount, 0);

    const Transform& tr = transform();
    // The transform walks its parents on every query; take its inverse once per build.
    const Mat4 worldToLocal = tr.worldToLocalMatrix();
    const Quat toLocalRotation = glm::inverse(tr.rotation());
    // The ring centres are the path's own world points, so the renderer's scale is applied to the path
    // once; the profile's radii are in the object's units and so grow and shrink with it.
    auto toLocal = [&](const Vec3& world) { return Vec3(worldToLocal * Vec4(world, 1.0f)); };
    auto toLocalDir = [&](const Vec3& d) { return toLocalRotation * d; };
    const Vec3 axis = ReferenceAxis();

    // A zero-length step keeps the last good direction, so repeated points never give NaN rings.
    Vec3 dir = AnyPerpendicular(axis);
    for (std::size_t i = 1; i < pathCount; ++i) {
        const Vec3 d = subpaths[i] - subpaths[i - 1];
        if (glm::length(d) > kTinyLength) {
            dir = glm::normalize(d);
            break;
        }
    }

    // The ring's angles and radii are the same for every ring; only the twist differs.
    ringCos_.resize(static_cast<std::size_t>(N) + 1);
    ringSin_.resize(static_cast<std::size_t>(N) + 1);
    ringRadius_.resize(static_cast<std::size_t>(N) + 1);
    for (int k = 0; k <= N; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        const float rad = glm::radians(static_cast<float>(k) * 360.0f / static_cast<float>(N));
        ringCos_[ki] = std::cos(rad);
        ringSin_[ki] = std::sin(rad);
        // N is a multiple of profileCount, so k = N wraps to the radius of k = 0 and the ring
        // closes.
        ringRadius_[ki] = glm::length(points[static_cast<std::size_t>(k % profileCount)]);
    }

    const auto stride = static_cast<std::uint32_t>(N + 1);
    float s = 0.0f;
    float twist = 0.0f;
    float lastS = 0.0f;
    for (int r = 0; r < R; ++r) {
        const auto ri = static_cast<std::size_t>(r);
        const Vec3 C = subpaths[ri];
        const Vec3 d = ri + 1 < pathCount ? subpaths[ri + 1] - C : C - subpaths[ri - 1];
        const float stepLength = glm::length(d);
        if (stepLength > kTinyLength) dir = d / stepLength;
        // Unit side vector, so the radius does not shrink where the path leans towards the axis.
        Vec3 side = glm::cross(dir, axis);
        side = glm::length(side) > kTinyLength ? glm::normalize(side) : AnyPerpendicular(dir);
        // side turned by the twist about dir (side is perpendicular to dir), and its quarter turn.
        const float twistRad = glm::radians(twist);
        const Vec3 across = glm::cross(dir, side);
        const Vec3 e0 = side * std::cos(twistRad) + across * std::sin(twistRad);
        const Vec3 e90 = across * std::cos(twistRad) - side * std::sin(twistRad);

        const Vec3 centre = toLocal(C);
        float taper = 1.0f;
        // The end cap wins where both caps overlap. With limit 10 and endCapLength 2, a ring at 9
        // has half its radius; s stays within limit for the R rings, so the taper does not go
        // negative.
        if (endCapLength > 0.0f && s > limit - endCapLength) {
            taper = (limit - s) / endCapLength;
        } else if (startCapLength > 0.0f && s < startCapLength) {
            taper = s / startCapLength;
        }
        const Color dye = supportVertexColor ? FindDyeColor(s) : Color::White();

        for (int k = 0; k <= N; ++k) {
            // The twist enters the vertex position through e0 and e90, and the texture coordinate
            // through theta, so the texture turns with the ring. At twist 90 the coordinates run
            // from 0.25 to 1.25.
            const float theta = twist + static_cast<float>(k) * 360.0f / static_cast<float>(N);
            const auto ki = static_cast<std::size_t>(k);
            const Vec3 E = e0 * ringCos_[ki] + e90 * ringSin_[ki];
            const float rho = ringRadius_[ki] * taper;
            const std::uint32_t v = static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(k);
            vertices[v] = centre + toLocalDir(E) * rho;
            normals[v] = toLocalDir(E);
            uv[v] = Vec2(1.0f, theta / 360.0f);
            vertColors[v] = dye;
            if (r < R - 1 && k < N) {
                // Two triangles join this ring to the next: with stride 5, vertex 0 gives 0, 1, 5
                // and 1, 6, 5.
                const std::size_t slot = 6 * static_cast<std::size_t>(v);
                triangles[slot + 0] = v;
                triangles[slot + 1] = v + 1;
                triangles[slot + 2] = v + stride;
                triangles[slot + 3] = v + 1;
                triangles[slot + 4] = v + stride + 1;
                triangles[slot + 5] = v + stride;
            }
        }
        // Kept for the cap colour, since s is already one step past the last ring when the loop
        // ends.
        lastS = s;
        s += stepLength;
        twist += spiralAngleDelta;
    }

    const auto ru = static_cast<std::uint32_t>(R);
    const std::uint32_t startCentre = ru * stride;
    const std::uint32_t endCentre = startCentre + 1;
    const Vec3 endWorld = subpaths[ru - 1];
    vertices[startCentre] = toLocal(subpaths[0]);
    vertices[endCentre] = toLocal(endWorld);
    normals[startCentre] = SafeNormalize(toLocalDir(subpaths[0] - subpaths[1]), -toLocalDir(dir));
    normals[endCentre] = SafeNormalize(toLocalDir(endWorld - subpaths[ru - 2]), toLocalDir(dir));
    uv[startCentre] = Vec2(0.0f, 0.5f);
    uv[endCentre] = Vec2(1.0f, 0.5f);
    // The cap centres take the colour of the ring they close.
    vertColors[startCentre] = supportVertexColor ? FindDyeColor(0.0f) : Color::White();
    vertColors[endCentre] = supportVertexColor ? FindDyeColor(lastS) : Color::White();
    endPosition = endWorld;

    const std::uint32_t lastRing = (ru - 1) * stride;
    const auto n = static_cast<std::uint32_t>(N);
    for (std::uint32_t c = 0; c < n; ++c) {
        // The cap fans come after the 6 * R * stride side slots. The start fan runs round its ring
        // one way and the end fan the other, so that the two caps face away from each other.
        const std::size_t slot = 6 * static_cast<std::size_t>(ru) * stride + 6 * static_cast<std::size_t>(c);
        triangles[slot + 0] = startCentre;
        triangles[slot + 1] = c + 1;
        triangles[slot + 2] = c;
        triangles[slot + 3] = endCentre;
        triangles[slot + 4] = lastRing + n - 1 - c;
        triangles[slot + 5] = lastRing + n - c;
    }

    m.vertices = vertices;
    m.normals = normals;
    m.uv = uv;
    if (supportVertexColor) m.colors = vertColors;
    m.SetTriangles(triangles);
    m.RecalculateBounds();
}

void VoskCurvedLine3D::SetDyeColor(Color c, float distance) {
    // Marks are to be added in rising distance, because FindDyeColor compares neighbours in list
    // order; the colour shows after the next build.
    dyeColors.emplace_back(distance, c);
}

Color VoskCurvedLine3D::FindDyeColor(float dist) const {
    if (dyeColors.empty()) return Color::White();
    for (std::size_t i = 0; i + 1 < dyeColors.size(); ++i) {
        if (dyeColors[i].first < dist && dist < dyeColors[i + 1].first) return dyeColors[i].second;
    }
    return dyeColors.back().second;
}

bool VoskCurvedLine3D::IsAutoRefresh() const {
    // The engine is always in play mode; auto_refresh_editor has no edit mode to apply to.
    return auto_refresh_playmode;
}

bool VoskCurvedLine3D::IsInFrustum() const {
    if (!frustum_cull_playmode) return true;
    const Camera* cam = Camera::main();
    if (!cam) return true;
    for (const Vec3& point : oripaths) {
        const Vec3 p = cam->WorldToViewportPoint(point);
        // The distance from p to q is the cull radius as seen at this point's depth, in viewport
        // units. If it is 0.1, a point from -0.1 to 1.1 across and up still counts as in view, and
        // one such waypoint is enough.
        const Vec3 q = cam->WorldToViewportPoint(point + Vec3(0, frustum_cull_radius, 0));
        const float m = glm::length(p - q);
        if (p.x > -m && p.y > -m && p.x < 1 + m && p.y < 1 + m && p.z > -m) return true;
    }
    return false;
}

std::string VoskCurvedLine3D::MeshToString(const MeshFilter& mf, float scale) {
    std::string out;
    const std::shared_ptr<Mesh> m = mf.sharedMesh();
    Vec2 offset(0.0f);
    Vec2 tiling(1.0f);
    if (const auto* renderer = mf.gameObject()->GetComponent<MeshRenderer>()) {
        if (const MaterialPtr mat = renderer->sharedMaterial()) {
            offset = mat->GetTextureOffset("_MainTex");
            tiling = mat->GetTextureScale("_MainTex");
        }
    }
    out += "mtllib design.mtl\n";
    out += "g " + mf.gameObject()->name() + "\n";
    if (!m) return out;
    for (const Vec3& v : m->vertices) {
        out += "v ";
        AppendNumber(out, v.x * scale);
        out += ' ';
        // y and z change places in the file: (1, 2, 3) at scale 10 is written as 10 30 20.
        AppendNumber(out, v.z * scale);
        out += ' ';
        AppendNumber(out, v.y * scale);
        out += '\n';
    }
    out += '\n';
    // The logo sub-mesh keeps its own coordinates; only the design is tiled.
    std::set<std::uint32_t> logoVertices;
    if (m->subMeshCount() > 1) logoVertices.insert(m->GetTriangles(1).begin(), m->GetTriangles(1).end());
    for (std::size_t i = 0; i < m->uv.size(); ++i) {
        const Vec2 raw = m->uv[i];
        // With tiling 2 and offset 0.1, a raw 0.5 is written as 1.1.
        const Vec2 t = logoVertices.count(static_cast<std::uint32_t>(i)) ? raw : raw * tiling + offset;
        out += "vt ";
        AppendNumber(out, t.x);
        out += ' ';
        AppendNumber(out, t.y);
        out += '\n';
    }
    for (int sub = 0; sub < m->subMeshCount(); ++sub) {
        out += '\n';
        if (sub == 0) out += "usemtl Material_design\n";
        if (sub == 1) out += "usemtl Material_logo\n";
        const auto& tris = m->GetTriangles(sub);
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            out += "f ";
            for (int j = 0; j < 3; ++j) {
                // OBJ counts from 1, and position and texture entries were written in the same
                // vertex order, so one number serves for both.
                const std::string idx = std::to_string(tris[i + static_cast<std::size_t>(j)] + 1);
                out += idx + "/" + idx;
                out += j < 2 ? ' ' : '\n';
            }
        }
    }
    return out;
}

bool VoskCurvedLine3D::MeshToFile(const MeshFilter& mf, const std::string& filename, float scale) {
    return TextFileWriter::Write(filename, MeshToString(mf, scale));
}

}  // namespace df
