/*
 * Builds meshes through MeshBuilder and compares them with what geometry says they should be. A
 * table of primitives, each with its box and volume worked out by hand, feeds two tests: one for
 * closed surfaces, size and winding, the other for shading normals. The remaining tests cover the
 * builder's running state (paint, placement, sub-mesh), its refusal of outlines that cross
 * themselves, and the polygon helpers for triangulating and for recognising simple outlines.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/meshes/MeshBuilder.h"
#include "engine/core/Log.h"
#include "tests/content/meshes/MeshChecks.h"

namespace df::test {
namespace {

// One row of the table: add draws the shape into a fresh builder, and the other fields say what
// the result must measure.
struct Primitive {
    std::string name;
    std::function<void(MeshBuilder&)> add;
    Vec3 min, max;
    float volume;  // expected enclosed volume, within 8 %
};

constexpr float kPi = 3.14159265f;

// The volumes are closed formulas. Rounding four parallel edges of length L by radius r removes r
// * r * (4 - pi) * L, so the 1 x 2 x 3 box with r = 0.2 loses 0.04 * 0.858 * 6, about 0.21. The
// capsule's height of 3 includes its caps, which leaves a cylinder of height 2 plus one whole
// sphere.
std::vector<Primitive> Primitives() {
    return {
        {"box", [](MeshBuilder& b) { b.Box(Vec3(1, 2, 3)); }, Vec3(-0.5f, -1, -1.5f), Vec3(0.5f, 1, 1.5f),
         6.0f},
        {"rounded box", [](MeshBuilder& b) { b.RoundedBox(Vec3(1, 2, 3), 0.2f, 3); }, Vec3(-0.5f, -1, -1.5f),
         Vec3(0.5f, 1, 1.5f), 6.0f - 0.2f * 0.2f * (4 - kPi) * 6.0f},
        {"flat box of a rounded box", [](MeshBuilder& b) { b.RoundedBox(Vec3(1, 0.2f, 1), 0.1f, 2); },
         Vec3(-0.5f, -0.1f, -0.5f), Vec3(0.5f, 0.1f, 0.5f), 0.2f - 0.1f * 0.1f * (4 - kPi) * 0.2f * 4},
        {"cylinder", [](MeshBuilder& b) { b.Cylinder(0.5f, 0.5f, 2, 48); }, Vec3(-0.5f, 0, -0.5f),
         Vec3(0.5f, 2, 0.5f), kPi * 0.25f * 2},
        {"cone", [](MeshBuilder& b) { b.Cylinder(0.5f, 0, 1.5f, 48); }, Vec3(-0.5f, 0, -0.5f),
         Vec3(0.5f, 1.5f, 0.5f), kPi * 0.25f * 1.5f / 3},
        {"sphere", [](MeshBuilder& b) { b.Sphere(1, 24, 32); }, Vec3(-1), Vec3(1), 4.0f / 3 * kPi},
        {"capsule", [](MeshBuilder& b) { b.Capsule(0.5f, 3, 16, 24); }, Vec3(-0.5f, -1.5f, -0.5f),
         Vec3(0.5f, 1.5f, 0.5f), kPi * 0.25f * 2 + 4.0f / 3 * kPi * 0.125f},
        {"torus", [](MeshBuilder& b) { b.Torus(1, 0.25f, 48, 16); }, Vec3(-1.25f, -0.25f, -1.25f),
         Vec3(1.25f, 0.25f, 1.25f), 2 * kPi * kPi * 1 * 0.0625f},
        {"extrusion",
         [](MeshBuilder& b) {
             ExtrudeOptions o;
             o.depth = 0.5f;
             // A unit square with a notch cut down to y = 0.4: the notch is a triangle of base 1
             // and height 0.6, so the area is 1 - 0.3 = 0.7. The depth is centred on z = 0.
             b.Extrude({Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0.5f, 0.4f), Vec2(0, 1)}, o);
         },
         Vec3(0, 0, -0.25f), Vec3(1, 1, 0.25f), 0.5f * 0.7f},
        {"bevelled extrusion",
         [](MeshBuilder& b) {
             ExtrudeOptions o;
             o.depth = 0.4f;
             o.bevel = 0.1f;
             // The bevel cuts into the 2 x 2 square instead of growing it, so the box stays at 1.
             // Along the perimeter of 8, each of the two rims loses 0.01 * (1 - pi / 4), which
             // takes 1.6 down to about 1.57.
             b.Extrude({Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}, o);
         },
         Vec3(-1, -1, -0.2f), Vec3(1, 1, 0.2f), 4 * 0.4f - 8 * 0.1f * 0.1f * (1 - kPi / 4) * 2},
        {"mirrored placement",
         [](MeshBuilder& b) {
             // A negative scale on one axis turns every triangle inside out, so the volume stays
             // positive only if the builder reverses the winding again.
             b.Place(Vec3(0), Vec3(0), Vec3(-1, 1, 1));
             b.Cylinder(0.5f, 0.5f, 1, 48);
         },
         Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 1, 0.5f), kPi * 0.25f},
    };
}

TEST(MeshBuilder, EveryClosedPrimitiveIsWatertightOutwardAndInItsBox) {
    for (const Primitive& p : Primitives()) {
        MeshBuilder b(p.name);
        p.add(b);
        const auto mesh = b.Build();
        std::string detail;
        EXPECT_EQ(UnpairedEdges(*mesh, &detail), 0) << p.name << ": " << detail;
        EXPECT_TRUE(NormalsAreUnit(*mesh)) << p.name;
        EXPECT_TRUE(InsideBox(*mesh, p.min, p.max)) << p.name;
        // The expected volume is positive, so a mesh wound inwards fails here even when its size
        // is right. The 8 % leaves room for round shapes built from flat facets.
        EXPECT_NEAR(SignedVolume(*mesh), p.volume, p.volume * 0.08f) << p.name;
        EXPECT_EQ(mesh->uv.size(), mesh->vertices.size()) << p.name;
    }
}

// Shading normals that point inwards make a face render in its shadow colour.
TEST(MeshBuilder, ShadingNormalsAgreeWithTheFacets) {
    for (const Primitive& p : Primitives()) {
        MeshBuilder b(p.name);
        p.add(b);
        const auto mesh = b.Build();
        const auto tris = mesh->triangles();
        for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
            const Vec3 a = mesh->vertices[tris[t]], c1 = mesh->vertices[tris[t + 1]],
                       c2 = mesh->vertices[tris[t + 2]];
            const Vec3 facet = glm::cross(c1 - a, c2 - a);
            // The cross product's length is twice the triangle's area. Slivers without area have
            // no direction, and normalising them would give NaN.
            if (glm::length(facet) < 1e-9f) continue;
            // A limit of -0.2 lets a smoothed corner normal lean to about 101 degrees from its
            // facet, which is still far from pointing inwards.
            for (int k = 0; k < 3; ++k)
                ASSERT_GT(glm::dot(glm::normalize(facet), mesh->normals[tris[t + k]]), -0.2f)
                    << p.name << " triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, PlacementPaintAndSubMeshesGoIntoOneMesh) {
    MeshBuilder b("two parts");
    b.Paint(Color(1, 0, 0)).Place(Vec3(5, 0, 0));
    b.Box(Vec3(1));
    // The new placement replaces the old one instead of adding to it: the boxes end up centred at
    // 5 and -5, which makes the total width 11. Added together, the second would sit at 0 and the
    // width would be 6. The quarter turn maps a cube onto itself.
    b.SubMesh(1).Paint(Color(0, 0, 1)).Place(Vec3(-5, 0, 0), Vec3(0, 90, 0));
    b.Box(Vec3(1));
    const auto mesh = b.Build();
    ASSERT_EQ(mesh->subMeshCount(), 2);
    // Six faces of two triangles with three indices each make 36.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 36u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 36u);
    for (std::uint32_t i : mesh->GetTriangles(0)) {
        EXPECT_NEAR(mesh->vertices[i].x, 5, 0.51f);
        EXPECT_EQ(mesh->colors[i], Color(1, 0, 0));
    }
    for (std::uint32_t i : mesh->GetTriangles(1)) EXPECT_EQ(mesh->colors[i], Color(0, 0, 1));
    EXPECT_NEAR(mesh->bounds().size().x, 11, 1e-4);
}

TEST(MeshBuilder, ACrossedOutlineIsReportedNotDrawnInside) {
    // The first and third edges cross at (0.5, 0.5).
    const Outline bowTie{Vec2(0, 0), Vec2(1, 1), Vec2(1, 0), Vec2(0, 1)};
    // The capture has to exist before the drawing calls, or their messages would be missed.
    LogCapture log;
    MeshBuilder flat("flat bow tie"), pushed("pushed bow tie");
    flat.FlatPolygon(bowTie, true, Vec2(0), Vec2(1));
    pushed.Extrude(bowTie, ExtrudeOptions{});
    EXPECT_EQ(flat.triangleCount() + pushed.triangleCount(), 0);
    EXPECT_TRUE(log.Contains("flat bow tie")) << "the bad outline is named in the log";
    EXPECT_TRUE(log.Contains("pushed bow tie"));
}

TEST(Polygon, TriangulatesAConcaveOutlineIntoItsArea) {
    const Outline comb{Vec2(0, 0),       Vec2(3, 0),       Vec2(3, 2),    Vec2(2.5f, 2),
                       Vec2(2.5f, 0.5f), Vec2(2, 0.5f),    Vec2(2, 2),    Vec2(1, 2),
                       Vec2(1, 0.5f),    Vec2(0.5f, 0.5f), Vec2(0.5f, 2), Vec2(0, 2)};
    const auto tris = polygon::Triangulate(comb);
    // A simple polygon of n corners splits into n - 2 triangles: 12 corners give 10 triangles, or
    // 30 indices.
    ASSERT_EQ(tris.size(), (comb.size() - 2) * 3);
    float area = 0;
    for (std::size_t t = 0; t < tris.size(); t += 3) {
        // A positive area for each triangle together with the right total (6 - 2 * 0.75 = 4.5)
        // rules out triangles that overlap or span a notch.
        const float a = polygon::SignedArea({comb[tris[t]], comb[tris[t + 1]], comb[tris[t + 2]]});
        EXPECT_GT(a, 0);
        area += a;
    }
    EXPECT_NEAR(area, polygon::SignedArea(comb), 1e-4);
}

TEST(Polygon, SelfCrossingOutlinesAreNotSimple) {
    EXPECT_FALSE(polygon::IsSimple({Vec2(0, 0), Vec2(1, 1), Vec2(1, 0), Vec2(0, 1)}));
    // Here nothing crosses, but the corner at (0.5, 0) touches the bottom edge. Raised to y = 0.2
    // in the next line, the outline counts as simple.
    EXPECT_FALSE(polygon::IsSimple({Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0.5f, 0), Vec2(0, 1)}));
    EXPECT_TRUE(polygon::IsSimple({Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0.5f, 0.2f), Vec2(0, 1)}));
}

}  // namespace
}  // namespace df::test
