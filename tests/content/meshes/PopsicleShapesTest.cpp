/*
 * Checks the generated popsicle, mould, lid and stick geometry against each other and against the
 * pour layouts in the shipped game data. The parameterised tests take a model number and examine
 * outline, body, cavity and mould for that shape alone; the later tests compare shapes or walk the
 * parsed layouts. Two coordinate frames meet here: the popsicle's own, with y running from the
 * stick end to the tip, and the mould's, where the popsicle lies along x with the mould's height
 * on y. Pours are stored in the mould frame, so they are converted before being tested against an
 * outline, a label band or a region.
 */
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleMeshes.h"
#include "content/meshes/PopsicleOutline.h"
#include "content/textures/FoodTextures.h"
#include "game/data/ModelParam.h"
#include "game/foods/ProceduralTexture.h"
#include "tests/content/meshes/MeshChecks.h"

namespace df::test {
namespace {

// Pairs a parsed layout with the model number that the mesh builders take, so a pour can be tested
// against the shape it belongs to.
struct MouldLayout {
    int modelNumber;
    ModelParam param;
};

// The pour layouts of the shipped popsicle moulds.
std::vector<MouldLayout> ShippedLayouts() {
    // Read straight from the source tree, without the engine's resource system. If the file can't
    // be opened, the parse of the empty stream throws and the calling test fails.
    std::ifstream in(std::string(DF_SOURCE_DIR) + "/assets/data/game_data.json");
    const nlohmann::json data = nlohmann::json::parse(in);
    std::vector<MouldLayout> layouts;
    for (const auto& model : data.at("popsicleModels")) {
        auto param = ModelParam::Parse(model.at("param_").get<std::string>());
        // The record id is ten times the model number, so id 40 becomes model 4. A param_ that
        // doesn't parse is left out of the list; FoodTexturesTest asserts that each shipped one
        // does parse.
        if (param) layouts.push_back({model.at("id").get<int>() / 10, *param});
    }
    return layouts;
}

// Mould z becomes popsicle x, and mould x is flipped and shifted so that the mould's centre falls
// at half the popsicle's length. A pour at x = +kLength/2 lands at y = 0, the stick end, and one
// at x = -kLength/2 lands at the tip.
Vec2 MouldToPopsicle(Vec2 xz) {
    return Vec2(xz.y, popsicle::kLength * 0.5f - xz.x);
}

class EveryModel : public ::testing::TestWithParam<int> {};

TEST_P(EveryModel, OutlineIsSimpleCounterClockwiseAndStartsAtTheStickEnd) {
    const Outline o = popsicle::PopsicleOutline(GetParam());
    EXPECT_TRUE(polygon::IsSimple(o)) << popsicle::ShapeName(GetParam());
    // A positive signed area is what proves the counter-clockwise order; the 0.1 also rules out an
    // outline that has collapsed to a sliver.
    EXPECT_GT(polygon::SignedArea(o), 0.1f);
    EXPECT_NEAR(o.front().x, 0, 1e-5);
    EXPECT_NEAR(o.front().y, 0, 1e-5);
    const Vec2 mn = polygon::Min(o), mx = polygon::Max(o);
    EXPECT_GE(mn.x, -popsicle::kHalfWidth - 1e-5f);
    EXPECT_LE(mx.x, popsicle::kHalfWidth + 1e-5f);
    EXPECT_NEAR(mn.y, 0, 1e-5);
    EXPECT_NEAR(mx.y, popsicle::kLength, 1e-4);
}

// A rim that folds over shows as dark flipped facets on the flat faces.
TEST_P(EveryModel, NoFacetOfTheFlatFacesIsTurnedOver) {
    const auto body = popsicle::PopsicleBody(GetParam());
    const auto tris = body->triangles();
    int flipped = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 a = body->vertices[tris[t]], b = body->vertices[tris[t + 1]],
                   c = body->vertices[tris[t + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        const Vec3 shading = body->normals[tris[t]] + body->normals[tris[t + 1]] + body->normals[tris[t + 2]];
        // The winding normal is compared with the sum of the three corner normals, so a facet
        // counts as flipped when the two point into opposite halves of space. Facets with almost
        // no area have no usable direction and are passed over.
        if (glm::length(n) > 1e-9f && glm::dot(n, shading) < 0) ++flipped;
    }
    EXPECT_EQ(flipped, 0) << popsicle::ShapeName(GetParam());
}

TEST_P(EveryModel, CavityIsSimpleAndHoldsThePopsicle) {
    const Outline cavity = mould::CavityOutline(GetParam());
    ASSERT_TRUE(polygon::IsSimple(cavity)) << popsicle::ShapeName(GetParam());
    // The outline is drawn in by 0.002 first, so that points lying right on a shared edge don't
    // decide the result through rounding.
    for (const Vec2& p : polygon::Inset(popsicle::PopsicleOutline(GetParam()), 0.002f))
        EXPECT_TRUE(polygon::Contains(cavity, p)) << p.x << ", " << p.y;
    // Seen from above the cavity stays inside the body's walls.
    for (const Vec2& p : cavity) {
        const Vec3 m = mould::PopsicleToMould(Vec3(p, 0));
        // Along x the cavity may reach the wall, where the stick's groove leaves the mould, but
        // across z at least 0.05 of wall has to remain on both sides.
        EXPECT_LE(std::abs(m.x), mould::kWidth * 0.5f + 1e-4f);
        EXPECT_LT(std::abs(m.z), mould::kDepth * 0.5f - 0.05f);
    }
}

TEST_P(EveryModel, BodyIsClosedFacesOutwardsAndKeepsItsBudget) {
    const auto body = popsicle::PopsicleBody(GetParam());
    std::string detail;
    // No unpaired edge means the surface has no holes, and only then does the signed volume below
    // say something about facing: it is positive when the triangles wind outwards. The detail text
    // is filled while the count is taken and is printed only on failure.
    EXPECT_EQ(UnpairedEdges(*body, &detail), 0) << detail;
    EXPECT_GT(SignedVolume(*body), 0.0f);
    EXPECT_TRUE(NormalsAreUnit(*body));
    EXPECT_LT(TriangleCount(*body), 2000);
    const float h = popsicle::kThickness * 0.5f;
    EXPECT_TRUE(InsideBox(*body, Vec3(-popsicle::kHalfWidth, 0, -h),
                          Vec3(popsicle::kHalfWidth, popsicle::kLength, h)));
}

TEST_P(EveryModel, MouldBodyIsClosedAndKeepsItsBudget) {
    const auto body = mould::MouldBody(GetParam());
    std::string detail;
    EXPECT_EQ(UnpairedEdges(*body, &detail), 0) << detail;
    EXPECT_GT(SignedVolume(*body), 0.0f);
    EXPECT_TRUE(NormalsAreUnit(*body));
    EXPECT_LT(TriangleCount(*body), 3000);
    const float hw = mould::kWidth * 0.5f, hd = mould::kDepth * 0.5f;
    EXPECT_TRUE(InsideBox(*body, Vec3(-hw, 0, -hd), Vec3(hw, mould::kBodyHeight, hd)));
}

TEST_P(EveryModel, LyingInTheMouldThePopsicleFillsTheCavityFlushWithTheTop) {
    const auto body = popsicle::PopsicleBody(GetParam());
    const mould::Pose pose = mould::PopsiclePose();
    const Quat r = QuatFromEuler(pose.euler);
    float top = -1e9f, bottom = 1e9f;
    for (const Vec3& v : body->vertices) {
        // Rotate first, then move: the pose's position is where the popsicle's own origin, the
        // stick end, comes to lie in the mould.
        const Vec3 m = pose.position + r * v;
        top = std::max(top, m.y);
        bottom = std::min(bottom, m.y);
    }
    // The top and bottom together show that the popsicle lies flat, since its extent along the
    // mould's height is exactly its thickness.
    EXPECT_NEAR(top, mould::kBodyHeight, 1e-4);
    EXPECT_NEAR(bottom, mould::kBodyHeight - popsicle::kThickness, 1e-4);
}

// Range leaves out its end value, so the + 1 is needed to include the last model.
INSTANTIATE_TEST_SUITE_P(Models, EveryModel, ::testing::Range(1, popsicle::kModelCount + 1));

TEST(PopsicleShapes, TenDistinctShapes) {
    // Compared cell by cell over the shared box: any two shapes differ in a good part of it.
    auto cells = [](int model) {
        const Outline o = popsicle::PopsicleOutline(model);
        std::vector<bool> in;
        // Sampling at cell centres keeps the points off the border of the box: the first column
        // lies at about -0.958 of the half width and the last at +0.958.
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 24; ++x)
                in.push_back(polygon::Contains(
                    o, Vec2((x + 0.5f) / 24 * 2 * popsicle::kHalfWidth - popsicle::kHalfWidth,
                            (y + 0.5f) / 48 * popsicle::kLength)));
        return in;
    };
    for (int a = 1; a <= popsicle::kModelCount; ++a)
        for (int b = a + 1; b <= popsicle::kModelCount; ++b) {
            const auto ca = cells(a), cb = cells(b);
            int differ = 0;
            for (std::size_t i = 0; i < ca.size(); ++i) differ += ca[i] != cb[i];
            // The grid has 48 x 24 = 1152 cells, so 30 of them are about 2.6 percent of the box.
            EXPECT_GE(differ, 30) << popsicle::ShapeName(a) << " vs " << popsicle::ShapeName(b);
        }
}

TEST(PopsicleShapes, UnknownModelFallsBackToTheClassicBar) {
    const Outline o = popsicle::PopsicleOutline(42);
    EXPECT_EQ(o, popsicle::PopsicleOutline(1));
}

TEST(PopsicleShapes, EveryShippedPourLandsInsideItsPopsicle) {
    const auto layouts = ShippedLayouts();
    // With no layouts the loops below would check nothing and still pass.
    ASSERT_FALSE(layouts.empty());
    for (const MouldLayout& m : layouts) {
        // Drawing the outline in by 0.03 asks for a margin, so a pour that only just touches the
        // edge fails.
        const Outline inner = polygon::Inset(popsicle::PopsicleOutline(m.modelNumber), 0.03f);
        for (const glm::vec2& xz : m.param.positions)
            EXPECT_TRUE(polygon::Contains(inner, MouldToPopsicle(xz)))
                << "Model" << m.modelNumber << " pour at " << xz.x << ":" << xz.y;
    }
}

// The painted label bands must sit under the pours in pour order, or the popsicle shows the colours
// in the wrong places.
TEST(PopsicleShapes, EachPourFallsOnItsOwnLabelBand) {
    for (const MouldLayout& m : ShippedLayouts()) {
        // A single region has no order to get wrong.
        if (m.param.RegionCount() < 2) continue;
        const auto label = FoodTextures::MakePopsicleTemplate(m.param.regionType, m.param.RegionCount());
        const auto body = popsicle::PopsicleBody(m.modelNumber);
        for (int k = 0; k < m.param.RegionCount(); ++k) {
            const Vec2 p = MouldToPopsicle(m.param.positions[static_cast<std::size_t>(k)]);
            std::size_t nearest = 0;
            for (std::size_t i = 0; i < body->vertices.size(); ++i) {
                const Vec3& v = body->vertices[i];
                if (body->normals[i].z > -0.99f) continue;  // front cap only
                // The search starts at vertex 0, which may not be on the front cap. The second
                // condition lets the first cap vertex replace it whatever its distance; from then
                // on only a nearer one wins.
                if (glm::length(Vec2(v) - p) < glm::length(Vec2(body->vertices[nearest]) - p) ||
                    body->normals[nearest].z > -0.99f)
                    nearest = i;
            }
            // The closest cap vertex stands in for the pour itself, so the check goes through the
            // texture coordinates the body really carries.
            const Vec2 uv = body->uv[nearest];
            const Color32 c = label->GetPixel32(static_cast<int>(uv.x * label->width()),
                                                static_cast<int>(uv.y * label->height()));
            // Pours count from 0 and regions from 1, so pour 0 must sit on label 1. The label is
            // read from the red channel.
            EXPECT_EQ(c.r, ProceduralTexture::LabelOf(k + 1)) << "Model" << m.modelNumber << " pour " << k;
        }
    }
}

// Adds up whole triangle areas, whichever way they face. The sum equals the area seen from above
// only if the mesh is level and its triangles don't overlap.
float TopArea(const Mesh& m) {
    const auto tris = m.triangles();
    float area = 0;
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Vec3 a = m.vertices[tris[t]], b = m.vertices[tris[t + 1]], c = m.vertices[tris[t + 2]];
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

// Drops the height and tests the point against each triangle as seen from above, so it works for a
// patch at whatever height.
bool CoversPoint(const Mesh& m, Vec2 xz) {
    const auto tris = m.triangles();
    for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
        const Outline tri{Vec2(m.vertices[tris[t]].x, m.vertices[tris[t]].z),
                          Vec2(m.vertices[tris[t + 1]].x, m.vertices[tris[t + 1]].z),
                          Vec2(m.vertices[tris[t + 2]].x, m.vertices[tris[t + 2]].z)};
        if (polygon::Contains(tri, xz)) return true;
    }
    return false;
}

// The highlights split the popsicle into its pour regions: each lights its own pour, together they
// cover the popsicle once, and the dividers stand inside the body between them.
TEST(MouldRegions, HighlightsPartitionThePopsicleAroundEachPour) {
    for (const MouldLayout& m : ShippedLayouts()) {
        const int count = m.param.RegionCount();
        float total = 0;
        for (int k = 0; k < count; ++k) {
            const auto patch = mould::RegionHighlight(m.modelNumber, m.param.regionType, count, k + 1);
            const glm::vec2 pour = m.param.positions[static_cast<std::size_t>(k)];
            EXPECT_TRUE(CoversPoint(*patch, Vec2(pour.x, pour.y)))
                << "Model" << m.modelNumber << " region " << k + 1;
            // RegionAt works in the popsicle's frame while the patch lies in the mould's, hence
            // the converted pour here and the raw one above.
            EXPECT_EQ(mould::RegionAt(m.param.regionType, count, MouldToPopsicle(pour)), k + 1);
            // Strictly above the body's top, or the highlight would be hidden by or fight with the
            // surface below it.
            for (const Vec3& v : patch->vertices) EXPECT_GT(v.y, mould::kBodyHeight);
            total += TopArea(*patch);
        }
        // A gap between patches makes the sum too small and an overlap makes it too large.
        EXPECT_NEAR(total, polygon::SignedArea(popsicle::PopsicleOutline(m.modelNumber)), 2e-3f)
            << "Model" << m.modelNumber;
        const auto walls = mould::RegionDividers(m.modelNumber, m.param.regionType, count);
        // Each divider has the 12 triangles of a box and stands between two neighbouring regions:
        // three regions give 24 triangles, one region gives none.
        EXPECT_EQ(TriangleCount(*walls), 12 * (count - 1));
        if (count > 1) {
            const float hw = mould::kWidth * 0.5f, hd = mould::kDepth * 0.5f;
            EXPECT_TRUE(InsideBox(*walls, Vec3(-hw, mould::kBodyHeight - popsicle::kThickness, -hd),
                                  Vec3(hw, mould::kBodyHeight, hd)));
        }
    }
}

TEST(MouldLid, ClosedAndOpensUpAndBackAboutItsHinge) {
    const auto lid = mould::MouldLid();
    std::string detail;
    EXPECT_EQ(UnpairedEdges(*lid, &detail), 0) << detail;
    EXPECT_TRUE(NormalsAreUnit(*lid));
    EXPECT_LT(TriangleCount(*lid), 3000);
    // Closed it covers the body's top from the hinge forwards.
    const Bounds b = lid->bounds();
    // The hinge has to lie on the mesh's own x axis, because opening the lid is a bare rotation
    // about that axis with no offset.
    EXPECT_NEAR(b.min().z, 0, 1e-4);
    EXPECT_NEAR(b.min().y, 0, 1e-4);
    EXPECT_GE(b.max().z, mould::kDepth);
    EXPECT_NEAR(b.size().x, mould::kWidth, 1e-3);
    const Quat open = QuatFromEuler(Vec3(mould::kLidOpenAngle, 0, 0));
    for (const Vec3& v : lid->vertices) {
        const Vec3 p = open * v;
        EXPECT_GE(p.y, -0.06f);  // only the hinge edge's thickness swings below
        EXPECT_LE(p.z, 0.1f);    // and nothing stays over the cavity
    }
}

// Slid in to stickDepth with the popsicle's pose, the stick runs in the groove out through the +x wall.
TEST(Stick, InsertedItLiesInTheGrooveAndReachesIntoThePopsicle) {
    const auto stick = popsicle::StickMesh();
    const mould::Pose pose = mould::PopsiclePose();
    // Only x differs from the popsicle's pose: the stick slides along the mould's length and
    // shares the popsicle's height, z and rotation.
    const Vec3 at(mould::StickDepth(), pose.position.y, pose.position.z);
    const Quat r = QuatFromEuler(pose.euler);
    float minX = 1e9f, maxX = -1e9f;
    for (const Vec3& v : stick->vertices) {
        const Vec3 p = at + r * v;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        EXPECT_LT(std::abs(p.z), popsicle::kStickChannelHalfWidth);
        EXPECT_GT(p.y, mould::kBodyHeight - popsicle::kThickness);
        EXPECT_LT(p.y, mould::kBodyHeight);
    }
    EXPECT_GT(maxX, mould::kWidth * 0.5f);
    // The pose turns the stick's +y towards -x, so its inner end, at y = kStickInside, comes to
    // lie that far below StickDepth.
    EXPECT_NEAR(minX, mould::StickDepth() - popsicle::kStickInside, 1e-3);
}

TEST(Stick, FitsTheGrooveAndReachesIntoThePopsicle) {
    const auto stick = popsicle::StickMesh();
    const Bounds b = stick->bounds();
    EXPECT_LT(b.extents.x, popsicle::kStickChannelHalfWidth);
    EXPECT_LT(b.extents.z, popsicle::kThickness * 0.5f);
    // The stick's origin is where it enters the popsicle: the part inside has positive y, the part
    // held outside negative y.
    EXPECT_NEAR(b.max().y, popsicle::kStickInside, 1e-4);
    EXPECT_NEAR(b.min().y, -popsicle::kStickOutside, 1e-4);
    EXPECT_EQ(UnpairedEdges(*stick), 0);
}

}  // namespace
}  // namespace df::test
