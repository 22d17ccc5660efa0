/*
 * Tests the tube drawn along a list of waypoint objects: their world positions are smoothed into
 * subpaths, a ring of profile points is placed on each smoothed point but the last, and rings plus
 * two caps become a mesh in the object's own space. Most tests set fields, call Refresh and
 * compare the mesh with counts or shapes worked out by hand. Others cover the OBJ text made from a
 * mesh and the timed rebuild, which needs engine ticks and a camera. Fields take effect at the
 * next rebuild, so they are set before Refresh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/foods/VoskCurvedLine3D.h"

namespace df {
namespace {

// Holds an engine for each test and makes tubes whose waypoints are separate objects, not children
// of the tube. Moving or scaling the tube therefore leaves its path where it is.
class VoskCurvedLine3DTest : public ::testing::Test {
  protected:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void TearDown() override { engine.reset(); }

    // A tube whose control points are new objects at the given world positions.
    VoskCurvedLine3D* Tube(const std::vector<Vec3>& positions, int precision) {
        GameObject* obj = GameObject::Create("Cream");
        auto* tube = obj->AddComponent<VoskCurvedLine3D>();
        tube->precision = precision;
        for (const Vec3& p : positions) {
            GameObject* wp = GameObject::Create("Waypoint");
            wp->transform().SetPosition(p);
            tube->paths.emplace_back(wp);
        }
        return tube;
    }

    // Reads the mesh through the filter, so a test sees what would be drawn and not the tube's own
    // working arrays.
    static const Mesh& MeshOf(const VoskCurvedLine3D* tube) { return *tube->mesh->sharedMesh(); }

    // Points along +z, evenly spaced. With precision 0 they pass through smoothing unchanged, so
    // ring r sits at distance r times step.
    static std::vector<Vec3> Line(int count, float step) {
        std::vector<Vec3> pts;
        for (int i = 0; i < count; ++i) pts.emplace_back(0, 0, step * static_cast<float>(i));
        return pts;
    }

    std::unique_ptr<Engine> engine;
};

// A ring's radius: the distance of its first vertex from its path point (identity transform).
float RingRadius(const VoskCurvedLine3D* tube, int ring) {
    // A ring stores its first vertex twice, to close the seam, so rings are numberOfPoints + 1
    // vertices apart.
    const int stride = tube->numberOfPoints + 1;
    return glm::length(tube->vertices[static_cast<std::size_t>(ring * stride)] -
                       tube->subpaths[static_cast<std::size_t>(ring)]);
}

TEST_F(VoskCurvedLine3DTest, SmoothingKeepsTheEndsAndSkipsExtremities) {
    struct Case {
        int controlPoints;
        int precision;
        bool skip;
        std::size_t expected;
    };
    // Smoothing doubles the points once per step of precision: 2 points at precision 4 give 2 x 16
    // = 32, and 4 points at precision 2 give 4 x 4 = 16.
    const Case cases[] = {
        {2, 4, false, 32}, {2, 0, false, 2}, {3, 4, true, 48},  // three points: nothing skipped
        {4, 2, true, 8},                                        // 16 less 4 at each end
        {4, 2, false, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlPoints << " points, precision " << c.precision);
        std::vector<Vec3> pts;
        // The sine puts bends in the path, so that smoothing has corners to cut.
        for (int i = 0; i < c.controlPoints; ++i) pts.emplace_back(std::sin(i * 1.3f), i * 0.5f, i * 1.0f);
        VoskCurvedLine3D* tube = Tube(pts, c.precision);
        tube->skip_extremities = c.skip;
        tube->CalculateCurvedPath();
        ASSERT_EQ(tube->GetCurvedPath().size(), c.expected);
        ASSERT_EQ(tube->GetOriginalPath().size(), pts.size());
        // The ends are compared exactly, since smoothing must keep them as they are. With skipping
        // on and four control points they are cut off, so the check applies to uncut paths alone.
        if (!c.skip) {
            EXPECT_EQ(tube->subpaths.front(), pts.front());
            EXPECT_EQ(tube->subpaths.back(), pts.back());
        }
    }
}

TEST_F(VoskCurvedLine3DTest, SkippedPathIsTheMiddleOfTheFullOne) {
    const std::vector<Vec3> pts = {{0, 0, 0}, {1, 0, 1}, {2, 1, 1}, {3, 1, 3}};
    VoskCurvedLine3D* full = Tube(pts, 2);
    full->CalculateCurvedPath();
    VoskCurvedLine3D* cut = Tube(pts, 2);
    cut->skip_extremities = true;
    cut->CalculateCurvedPath();
    // At precision 2 each control point accounts for 4 smoothed points, so skipping takes 4 off
    // each end and leaves 8 of 16.
    const std::vector<Vec3> middle(full->subpaths.begin() + 4, full->subpaths.end() - 4);
    EXPECT_EQ(cut->subpaths, middle);
}

TEST_F(VoskCurvedLine3DTest, CountsOfAClosedTube) {
    struct Case {
        int controlPoints;
        int precision;
        int frequency;
        int profileEntries;
        std::size_t vertices;
        std::size_t indices;
    };
    // Rings sit on every smoothed point but the last; each ring has its seam copy, plus two cap centres.
    const Case cases[] = {
        {3, 0, 10, 1, 2 * 11 + 2, 6 * 2 * 11 + 6 * 10},
        {3, 1, 10, 1, 5 * 11 + 2, 6 * 5 * 11 + 6 * 10},
        {3, 0, 3, 2, 2 * 7 + 2, 6 * 2 * 7 + 6 * 6},
        {2, 4, 10, 1, 31 * 11 + 2, 6 * 31 * 11 + 6 * 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.controlPoints << " points, precision " << c.precision);
        VoskCurvedLine3D* tube = Tube(Line(c.controlPoints, 1.0f), c.precision);
        tube->frequency = c.frequency;
        // Profile entries are repeated frequency times around the ring: 3 x 2 entries give 6 sides
        // and 7 vertices with the seam copy.
        tube->points.assign(static_cast<std::size_t>(c.profileEntries), Vec3(0, 1, 0));
        tube->Refresh();
        const Mesh& m = MeshOf(tube);
        EXPECT_EQ(m.vertices.size(), c.vertices);
        EXPECT_EQ(m.normals.size(), c.vertices);
        EXPECT_EQ(m.uv.size(), c.vertices);
        // Six indices are set aside for each ring vertex and three for each side of the two caps.
        // In the first case that is 6 x 22 + 60 = 192. Not all of these triangles have an area;
        // the test of outward faces counts the ones that do.
        EXPECT_EQ(m.triangles().size(), c.indices);
        EXPECT_EQ(m.name, "Line Mesh");
    }
}

TEST_F(VoskCurvedLine3DTest, NormalsAndFacesPointOutward) {
    // A bent, rising path seen from a turned and shifted object.
    VoskCurvedLine3D* tube = Tube({{0, 0, 0}, {1, 0.3f, 0}, {1, 0.6f, 1}, {0, 0.9f, 1}, {-0.5f, 1.2f, 0}}, 3);
    tube->transform().SetPosition(Vec3(2, -1, 0.5f));
    tube->transform().SetRotation(QuatFromEuler(Vec3(10, 35, 0)));
    tube->spiralAngleDelta = 7.0f;
    // Two different radii make a ring with points and hollows, which is harder on the normals than
    // a circle.
    tube->points = {Vec3(0, 0.2f, 0), Vec3(0, 0.15f, 0)};
    tube->Refresh();
    const Mesh& m = MeshOf(tube);
    ASSERT_FALSE(m.vertices.empty());
    const int stride = tube->numberOfPoints + 1;
    // The two vertices taken off are the cap centres, stored after the rings.
    const int rings = (static_cast<int>(m.vertices.size()) - 2) / stride;
    const Transform& tr = tube->transform();
    for (int r = 0; r < rings; ++r) {
        // Path points are in the world and mesh vertices in the object's space. The centre has to
        // be brought over before the two can be compared.
        const Vec3 centre = tr.InverseTransformPoint(tube->subpaths[static_cast<std::size_t>(r)]);
        // Runs up to and including numberOfPoints, so the seam copy is checked like the others.
        for (int k = 0; k <= tube->numberOfPoints; ++k) {
            const auto v = static_cast<std::size_t>(r * stride + k);
            EXPECT_NEAR(glm::length(m.normals[v]), 1.0f, 1e-4f);
            EXPECT_GT(glm::dot(m.normals[v], m.vertices[v] - centre), 0.0f)
                << "ring " << r << " vertex " << k;
        }
    }
    // Every real triangle (clockwise = front) faces the way its vertices' normals point.
    const auto tris = m.triangles();
    int faces = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vec3 a = m.vertices[tris[i]], b = m.vertices[tris[i + 1]], c = m.vertices[tris[i + 2]];
        const Vec3 face = glm::cross(b - a, c - a);
        // The cross product's length is twice the area. The index list has triangles without any,
        // and those have no direction to test.
        if (glm::length(face) < 1e-9f) continue;
        const Vec3 avg = m.normals[tris[i]] + m.normals[tris[i + 1]] + m.normals[tris[i + 2]];
        EXPECT_GT(glm::dot(face, avg), 0.0f) << "triangle " << i / 3;
        ++faces;
    }
    // Two triangles per side between neighbouring rings, and one per side on each cap. The exact
    // count keeps the skip above from hiding walls that have collapsed.
    EXPECT_EQ(faces, 2 * (rings - 1) * tube->numberOfPoints + 2 * tube->numberOfPoints);
}

TEST_F(VoskCurvedLine3DTest, DegeneratePathsLeaveAnEmptyOrFiniteMesh) {
    struct Case {
        const char* name;
        std::vector<Vec3> points;
        bool destroyOne;
        bool expectMesh;
    };
    // A mesh needs two live waypoints, and their distance does not matter: two at one place still
    // give one. The other rows go for divisions by zero, such as a path parallel to the axis the
    // rings are oriented by, or neighbouring points with no direction between them.
    const Case cases[] = {
        {"none", {}, false, false},
        {"one", {{1, 2, 3}}, false, false},
        {"two far apart", {{0, 0, 0}, {0, 0, 5}}, false, true},
        {"two at one place", {{1, 1, 1}, {1, 1, 1}}, false, true},
        {"two, one destroyed", {{0, 0, 0}, {0, 0, 5}}, true, false},
        {"three along the reference axis", {{0, 0, 0}, {0, 1, 0}, {0, 2, 0}}, false, true},
        {"repeats inside", {{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 2}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VoskCurvedLine3D* tube = Tube(c.points, 4);
        // The entry stays in paths while its object is gone. Refresh has to leave it out, which
        // here leaves one point and no mesh.
        if (c.destroyOne) DestroyImmediate(tube->paths[1].get());
        tube->Refresh();
        // The per-frame path must cope with the same input as a direct Refresh.
        tube->Update();
        const Mesh& m = MeshOf(tube);
        EXPECT_EQ(!m.vertices.empty(), c.expectMesh);
        for (std::size_t i = 0; i < m.vertices.size(); ++i) {
            ASSERT_TRUE(std::isfinite(m.vertices[i].x) && std::isfinite(m.vertices[i].y) &&
                        std::isfinite(m.vertices[i].z) && std::isfinite(m.normals[i].x))
                << "vertex " << i;
        }
    }
}

TEST_F(VoskCurvedLine3DTest, MaxLengthLimitsTheRings) {
    // Smoothed points (precision 0) every unit along z: 0..6.
    struct Case {
        float maxLength;
        std::size_t rings;  // 0 = empty mesh
    };
    // The points within the limit count, and the last of them gets no ring: 3.7 keeps the points 0
    // to 3 and so 3 rings. 1.5 keeps two points and one ring, too few for a tube, so the mesh is
    // empty. Values as small as 0 and 0.01 mean no limit.
    const Case cases[] = {{0.0f, 6}, {0.01f, 6}, {0.5f, 0}, {1.5f, 0}, {2.0f, 2}, {3.7f, 3}, {100.0f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "max_length " << c.maxLength);
        VoskCurvedLine3D* tube = Tube(Line(7, 1.0f), 0);
        tube->max_length = c.maxLength;
        tube->Refresh();
        // The limit affects what is drawn, not the measured length, so callers can set max_length
        // as a share of the total.
        EXPECT_FLOAT_EQ(tube->TotalDistance(), 6.0f);
        const Mesh& m = MeshOf(tube);
        if (c.rings == 0) {
            EXPECT_TRUE(m.vertices.empty());
            continue;
        }
        EXPECT_EQ(m.vertices.size(), c.rings * 11 + 2);
        // EndPosition is the last ring drawn, not the limit itself: for 3.7 it lies at z = 2.
        EXPECT_EQ(tube->EndPosition(), Vec3(0, 0, static_cast<float>(c.rings - 1)));
    }
}

// On a scaled, turned and moved object the drawn tube lies on the path's world points, with the
// profile grown by the object's scale: the scale reaches the path once, not twice.
TEST_F(VoskCurvedLine3DTest, AScaledObjectDrawsItsTubeOnTheWorldPath) {
    VoskCurvedLine3D* tube = Tube(Line(4, 1.0f), 2);
    tube->points = {Vec3(0, 0.1f, 0)};
    Transform& t = tube->transform();
    t.SetPosition(Vec3(3, -1, 2));
    t.SetEulerAngles(Vec3(0, 30, 0));
    t.SetLocalScale(Vec3(0.25f));
    // The transform is changed after the waypoints are made and before the rebuild, because the
    // vertices are computed against the transform as it is at that time.
    tube->RefreshAll();
    ASSERT_GT(tube->vertices.size(), 0u);
    const Mat4 toWorld = t.localToWorldMatrix();
    const int stride = tube->numberOfPoints + 1;
    for (int ring : {0, 3, 7}) {
        Vec3 centre(0);
        // Averages the ring without its seam copy, which would count the first vertex twice and
        // pull the centre towards it.
        for (int k = 0; k < tube->numberOfPoints; ++k)
            centre += Vec3(toWorld * Vec4(tube->vertices[static_cast<std::size_t>(ring * stride + k)], 1.0f));
        centre /= static_cast<float>(tube->numberOfPoints);
        const Vec3 path = tube->subpaths[static_cast<std::size_t>(ring)];
        EXPECT_NEAR(glm::length(centre - path), 0.0f, 1e-4f) << "ring " << ring;
        const Vec3 first(toWorld * Vec4(tube->vertices[static_cast<std::size_t>(ring * stride)], 1.0f));
        // The profile radius follows the object's scale: 0.1 x 0.25 = 0.025 in the world.
        EXPECT_NEAR(glm::length(first - path), 0.1f * 0.25f, 1e-4f) << "ring " << ring;
    }
    // Lengths are the world path's, unscaled by the object.
    EXPECT_NEAR(tube->TotalDistance(), 3.0f, 1e-4f);
}

TEST_F(VoskCurvedLine3DTest, EndCapTapersTheLastStretch) {
    for (float cap : {0.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "endCapLength " << cap);
        // Rings every 0.1 from 0 to 1.9; the tube's length is 2.
        VoskCurvedLine3D* tube = Tube(Line(21, 0.1f), 0);
        tube->endCapLength = cap;
        tube->Refresh();
        for (int r = 0; r < 20; ++r) {
            const float s = 0.1f * static_cast<float>(r);
            // The radius falls in a straight line over the last cap units of the length. With a
            // cap of 0.5, the ring at 1.6 has 0.4 / 0.5 = 0.8 and the one at 1.9 has 0.2. No ring
            // sits at 2, so the radius never quite reaches zero; a cap of 0 must not be divided
            // by.
            const float expected = (cap > 0 && s > 2.0f - cap) ? (2.0f - s) / cap : 1.0f;
            EXPECT_NEAR(RingRadius(tube, r), expected, 1e-4f) << "ring " << r;
        }
    }
}

TEST_F(VoskCurvedLine3DTest, StartCapOpensFromAPoint) {
    VoskCurvedLine3D* tube = Tube(Line(11, 0.1f), 0);
    // The radius grows from zero over the first 0.4: ring 2 at distance 0.2 has half of it, and
    // ring 5 at 0.5 is already past the cap.
    tube->startCapLength = 0.4f;
    tube->Refresh();
    EXPECT_NEAR(RingRadius(tube, 0), 0.0f, 1e-5f);
    EXPECT_NEAR(RingRadius(tube, 2), 0.5f, 1e-4f);
    EXPECT_NEAR(RingRadius(tube, 5), 1.0f, 1e-4f);
}

TEST_F(VoskCurvedLine3DTest, DyeColoursFollowTheDistance) {
    const Color red(1, 0, 0), blue(0, 0, 1);
    VoskCurvedLine3D* tube = Tube(Line(6, 1.0f), 0);  // rings at distances 0..4
    tube->supportVertexColor = true;
    tube->SetDyeColor(red, 0.0f);
    tube->SetDyeColor(blue, 2.0f);
    tube->Refresh();
    const Mesh& m = MeshOf(tube);
    ASSERT_EQ(m.colors.size(), m.vertices.size());
    // A dye begins just after its distance. Ring 0 lies before any of them and takes the last
    // colour, ring 1 is red, and ring 2, exactly on the second mark, already shows blue, again as
    // the last colour.
    const Color expected[] = {blue, red, blue, blue, blue};
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k <= 10; ++k)
            EXPECT_EQ(m.colors[static_cast<std::size_t>(r * 11 + k)], expected[r]) << "ring " << r;
}

TEST_F(VoskCurvedLine3DTest, DyeLookupTable) {
    VoskCurvedLine3D* tube = Tube({}, 0);
    // With no dye set the lookup gives white.
    EXPECT_EQ(tube->FindDyeColor(1.0f), Color::White());
    const Color a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
    tube->SetDyeColor(a, 1.0f);
    tube->SetDyeColor(b, 3.0f);
    tube->SetDyeColor(c, 5.0f);
    // Strictly between two marks the lower one's colour holds: 2 gives a and 4 gives b. Before the
    // first mark, beyond the last, or exactly on a mark, the result is the last colour, which is
    // why 3 gives c and not a or b.
    const std::pair<float, Color> cases[] = {{0.5f, c}, {1.0f, c}, {2.0f, a}, {3.0f, c},
                                             {4.0f, b}, {5.0f, c}, {9.0f, c}};
    for (const auto& [dist, colour] : cases) EXPECT_EQ(tube->FindDyeColor(dist), colour) << dist;
}

// Dyes may be recorded while the support is off. The mesh then simply gets no colour array.
TEST_F(VoskCurvedLine3DTest, NoVertexColoursUnlessSupported) {
    VoskCurvedLine3D* tube = Tube(Line(4, 1.0f), 0);
    tube->SetDyeColor(Color(1, 0, 0), 0.0f);
    tube->Refresh();
    EXPECT_TRUE(MeshOf(tube).colors.empty());
}

TEST_F(VoskCurvedLine3DTest, ObjTextOfOneTriangle) {
    GameObject* obj = GameObject::Create("Tri");
    auto* mf = obj->AddComponent<MeshFilter>();
    auto mesh = mf->mesh();
    mesh->vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    mesh->uv = {{0, 0}, {0.5f, 1}, {1, 0.25f}};
    mesh->SetTriangles({0, 1, 2});
    // Positions are written as x, z, y, so (1, 2, 3) becomes "v 1 3 2", while texture coordinates
    // keep their order. Face indices start at 1, and the same number serves position and texture
    // coordinate.
    const std::string expected =
        "mtllib design.mtl\ng Tri\nv 1 3 2\nv 4 6 5\nv 7 9 8\n\nvt 0 0\nvt 0.5 1\nvt 1 0.25\n\n"
        "usemtl Material_design\nf 1/1 2/2 3/3\n";
    EXPECT_EQ(VoskCurvedLine3D::MeshToString(*mf, 1.0f), expected);
}

TEST_F(VoskCurvedLine3DTest, ObjTextTilesAllButTheLogo) {
    GameObject* obj = GameObject::Create("Box");
    auto* mf = obj->AddComponent<MeshFilter>();
    auto mat = std::make_shared<Material>();
    // Tiling turns the coordinate (0.5, 0.5) into 0.5 x 2 + 0.25 = 1.25 and 0.5 x 2 + 0 = 1.
    mat->SetMainTextureScale(Vec2(2, 2));
    mat->SetMainTextureOffset(Vec2(0.25f, 0));
    obj->AddComponent<MeshRenderer>()->SetMaterial(mat);
    auto mesh = mf->mesh();
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh->uv = {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}};
    mesh->SetTriangles({0, 1, 2}, 0);
    // Submesh 1 is the logo, and its vertices 1, 2 and 3 must keep their coordinates even where
    // other submeshes use them. That leaves vertex 0, which belongs to submeshes 0 and 2 and must
    // be tiled once, not twice.
    mesh->SetTriangles({1, 3, 2}, 1);
    mesh->SetTriangles({0, 3, 1}, 2);
    const std::string text = VoskCurvedLine3D::MeshToString(*mf, 2.0f);
    // The second argument scales the positions: vertex (1, 0, 0) comes out as 2 0 0.
    EXPECT_NE(text.find("v 2 0 0\n"), std::string::npos);
    EXPECT_NE(text.find("\nvt 1.25 1\nvt 0.5 0.5\nvt 0.5 0.5\nvt 0.5 0.5\n"), std::string::npos);
    // Submesh 2 starts a new block of faces but names no material of its own.
    EXPECT_NE(text.find("\nusemtl Material_design\nf 1/1 2/2 3/3\n\nusemtl Material_logo\nf 2/2 4/4 3/3\n\nf "
                        "1/1 4/4 2/2\n"),
              std::string::npos)
        << text;
}

// Counts of the lines of each kind in an OBJ text, and whether the faces refer to vertices that
// exist.
struct ParsedObj {
    std::size_t v = 0, vt = 0, f = 0;
    bool indicesInRange = true;
};

// Reads the text in two passes. Faces are set aside until the end, because an index can be judged
// only when the number of vertices is known.
ParsedObj ParseObj(const std::string& text) {
    ParsedObj out;
    std::istringstream in(text);
    std::string line;
    std::vector<std::string> faces;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            float x, y, z;
            // A line counts only if all its numbers can be read, so a malformed one shows up as a
            // missing vertex.
            if (ls >> x >> y >> z) ++out.v;
        } else if (tag == "vt") {
            float u, w;
            if (ls >> u >> w) ++out.vt;
        } else if (tag == "f") {
            faces.push_back(line);
            ++out.f;
        }
    }
    for (const std::string& face : faces) {
        std::istringstream ls(face.substr(2));
        std::string corner;
        while (ls >> corner) {
            // Takes the position index in front of the slash. The texture index behind it is not
            // checked.
            const std::size_t idx = std::stoul(corner.substr(0, corner.find('/')));
            if (idx < 1 || idx > out.v) out.indicesInRange = false;
        }
    }
    return out;
}

TEST_F(VoskCurvedLine3DTest, ObjTextOfATinyTubeReadsBack) {
    // Three points at precision 1 make 6 smoothed points and 5 rings. With four sides that is 5 x
    // 5 + 2 = 27 vertices.
    VoskCurvedLine3D* tube = Tube({{0, 0, 0}, {0.2f, 0.1f, 0.3f}, {0.1f, 0.4f, 0.5f}}, 1);
    tube->frequency = 4;
    tube->points = {Vec3(0, 0.05f, 0)};
    tube->Refresh();
    const Mesh& m = MeshOf(tube);
    const ParsedObj obj = ParseObj(VoskCurvedLine3D::MeshToString(*tube->mesh, 1.0f));
    EXPECT_EQ(obj.v, m.vertices.size());
    EXPECT_EQ(obj.vt, m.uv.size());
    // Triangles without area are written out as well, so the number of face lines matches the
    // index list exactly.
    EXPECT_EQ(obj.f, m.triangles().size() / 3);
    EXPECT_TRUE(obj.indicesInRange);
}

TEST_F(VoskCurvedLine3DTest, MeshToFileWritesTheTextAndReportsFailure) {
    VoskCurvedLine3D* tube = Tube(Line(3, 1.0f), 0);
    tube->Refresh();
    const std::string path = testing::TempDir() + "tube_export.obj";
    {
        // The inner scope closes this stream, so the old text is in the file before MeshToFile
        // opens it.
        std::ofstream old(path);
        old << "an older, much longer export that must not survive the rewrite";
    }
    ASSERT_TRUE(VoskCurvedLine3D::MeshToFile(*tube->mesh, path, 1.0f));
    // Binary mode compares the bytes as written, without any conversion of line ends.
    std::ifstream in(path, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, VoskCurvedLine3D::MeshToString(*tube->mesh, 1.0f));
    std::remove(path.c_str());

    // The capture has to exist before the failing call in order to see its message. The directory
    // does not exist, so the file cannot be opened, and the log must name the path.
    LogCapture log;
    EXPECT_FALSE(VoskCurvedLine3D::MeshToFile(*tube->mesh, testing::TempDir() + "no/such/dir/x.obj", 1.0f));
    EXPECT_TRUE(log.Contains("x.obj"));
}

TEST_F(VoskCurvedLine3DTest, RebuildsPeriodicallyOnlyWhenVisible) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->AddComponent<Camera>();
    // From z = -10, looking along +z, the camera has the path at z = 0 to 2 in view.
    camObj->transform().SetPosition(Vec3(0, 0, -10));

    VoskCurvedLine3D* tube = Tube(Line(3, 1.0f), 0);
    tube->refresh_rate = 0.05f;
    tube->Refresh();
    Transform* last = &tube->paths[2]->transform();

    // Nothing calls Refresh after this move, so the new length of 3 can come only from the timed
    // rebuild.
    last->SetPosition(Vec3(0, 0, 3));
    engine->RunTicks(6);  // 0.1 s: past the refresh rate
    EXPECT_FLOAT_EQ(tube->TotalDistance(), 3.0f);

    // Behind the camera: no rebuild while the path is out of view.
    for (auto& p : tube->paths) p->transform().SetPosition(p->transform().position() + Vec3(0, 0, -50));
    // A direct Refresh works out of view too. It takes in the shift, so before is the length at
    // the new place, and the next move is the one change the tube has not seen.
    tube->Refresh();
    const float before = tube->TotalDistance();
    last->SetPosition(last->position() + Vec3(0, 0, 4));
    engine->RunTicks(12);
    EXPECT_FLOAT_EQ(tube->TotalDistance(), before);

    // With culling off, the move made out of view is picked up, which shows that visibility alone
    // had held it back.
    tube->frustum_cull_playmode = false;
    engine->RunTicks(12);
    EXPECT_FLOAT_EQ(tube->TotalDistance(), before + 4.0f);

    // This switch stops the timed rebuild altogether, although culling is still off, so the last
    // move of 1 leaves the length alone.
    tube->auto_refresh_playmode = false;
    last->SetPosition(last->position() + Vec3(0, 0, 1));
    engine->RunTicks(12);
    EXPECT_FLOAT_EQ(tube->TotalDistance(), before + 4.0f);
}

TEST_F(VoskCurvedLine3DTest, RendererGetsTheMaterialAndANamedMesh) {
    auto mat = std::make_shared<Material>("Toon", "cream");
    GameObject* obj = GameObject::Create("Cream");
    auto* tube = obj->AddComponent<VoskCurvedLine3D>();
    // Set before RefreshAll, which passes it on to the renderer.
    tube->material = mat;
    tube->RefreshAll();
    ASSERT_NE(tube->render, nullptr);
    EXPECT_EQ(tube->render->material(), mat);
    auto first = tube->mesh->sharedMesh();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Line Mesh");
    // Puts a different mesh object into the filter instead of refilling the old one. A pointer to
    // the earlier mesh no longer refers to what the filter holds.
    tube->NewMesh();
    EXPECT_NE(tube->mesh->sharedMesh(), first);
    EXPECT_EQ(tube->mesh->sharedMesh()->name, "Line Mesh");
}

}  // namespace
}  // namespace df
