/*
 * Checks the finished meshes and look textures that the scenes are built from. A table of pieces
 * is run through the shared mesh checks for triangle budget, bounds, normals and closedness, and a
 * second test adds up a whole table scene. Further tests look at how single pieces are oriented
 * and mapped: cloth, counter mats, table top, and the guest's face and hair. The last group reads
 * texture pixels to compare faces, atlas cells and the seams of repeating patterns.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/look/LookTextures.h"
#include "content/look/Palette.h"
#include "content/meshes/ConeMeshes.h"
#include "content/meshes/CupMeshes.h"
#include "content/meshes/GuestMeshes.h"
#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/RoomMeshes.h"
#include "content/meshes/ToppingMeshes.h"
#include "game/world/Guest.h"
#include "tests/content/meshes/MeshChecks.h"

namespace df::test {
namespace {

// One row of the table: make builds the mesh anew, and the remaining fields are the limits it is
// held to.
struct Piece {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    // Exclusive upper limit on triangles: a budget of 60 allows 59.
    int budget;
    Vec3 min, max;
    // When true, the piece must also be watertight. The open pieces skip that check but keep the
    // others.
    bool closed;
};

std::vector<Piece> Pieces() {
    const Vec3 big(100);
    return {
        {"sprinkle", [] { return toppings::Sprinkle(palette::kDeepPink); }, 60, Vec3(-0.1f), Vec3(0.1f),
         true},
        {"peanut", [] { return toppings::PeanutPiece(); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"chip", [] { return toppings::ChocolateChip(); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"star", [] { return toppings::StarConfetti(palette::kButterYellow); }, 60, Vec3(-0.1f), Vec3(0.1f),
         true},
        {"heart", [] { return toppings::HeartConfetti(palette::kPastelPink); }, 60, Vec3(-0.1f), Vec3(0.1f),
         true},
        {"pourer", [] { return props::PourerBottle(); }, 1500, Vec3(-0.4f, 0, -0.4f),
         Vec3(0.4f, props::kPourerHeight, 0.4f), true},
        {"shaker", [] { return props::ToppingShaker(); }, 1500, Vec3(-0.4f, 0, -0.4f), Vec3(0.4f, 1, 0.4f),
         false},
        {"bucket", [] { return props::ChocolateBucket(); }, 1500, Vec3(-0.9f, 0, -0.9f),
         Vec3(0.9f, 1.4f, 0.9f), true},
        {"coin", [] { return props::Coin(); }, 400, Vec3(-0.31f, -0.05f, -0.31f), Vec3(0.31f, 0.05f, 0.31f),
         true},
        {"fruit bowl", [] { return props::FruitBowl(); }, 1500, Vec3(-0.45f, 0, -0.45f),
         Vec3(0.45f, 0.5f, 0.45f), false},
        {"candy jar", [] { return props::CandyJar(); }, 1500, Vec3(-0.35f, 0, -0.35f),
         Vec3(0.35f, 0.9f, 0.35f), false},
        {"guest", [] { return guest::MakeFigure(palette::kSkyBlue, palette::kSkin).body; }, 4000,
         Vec3(-0.3f, -0.2f, -0.3f), Vec3(0.3f, 1.1f, 0.3f), false},
        {"sleeve", [] { return guest::MakeFigure(palette::kSkyBlue, palette::kSkin).sleeve; }, 400,
         Vec3(-0.1f, -1.01f, -0.1f), Vec3(0.1f, 0.01f, 0.1f), false},
        {"hand", [] { return guest::MakeFigure(palette::kSkyBlue, palette::kSkin).hand; }, 400, Vec3(-0.1f),
         Vec3(0.1f), true},
        {"table", [] { return room::Table(); }, 3000, Vec3(-8.1f, -room::kTableHeight, -4.1f),
         Vec3(8.1f, 0.01f, 4.1f), false},
        {"shelf", [] { return room::Shelf(); }, 3000, Vec3(-2, -1, -0.1f), Vec3(2, 1, 1), false},
        {"plant", [] { return room::Plant(); }, 3000, Vec3(-1), Vec3(1, 2, 1), false},
        {"window", [] { return room::Window(); }, 1000, Vec3(-2, -2, -0.1f), Vec3(2, 2, 0.5f), false},
        {"door", [] { return room::MakeDoors().leftLeaf; }, 2000, Vec3(-0.1f, 0, -0.2f),
         Vec3(room::kDoorWidth + 0.1f, room::kDoorHeight + 0.1f, 0.2f), false},
    };
}

TEST(Pieces, EachKeepsItsBudgetBoundsAndUnitNormals) {
    for (const Piece& p : Pieces()) {
        const auto mesh = p.make();
        EXPECT_LT(TriangleCount(*mesh), p.budget) << p.name;
        EXPECT_TRUE(NormalsAreUnit(*mesh)) << p.name;
        EXPECT_TRUE(InsideBox(*mesh, p.min, p.max)) << p.name;
        // One colour for each vertex; a piece that left some unpainted would have arrays of
        // different lengths.
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << p.name;
        if (p.closed) {
            std::string detail;
            EXPECT_EQ(UnpairedEdges(*mesh, &detail), 0) << p.name << " " << detail;
        }
    }
}

// Adds up the scene piece by piece, so a mesh can keep its own budget and still push the total
// over.
TEST(Pieces, TheWholePopsicleTableStaysUnderTheSceneBudget) {
    long long triangles = 0;
    int meshes = 0;
    auto add = [&](const std::shared_ptr<Mesh>& m) {
        triangles += TriangleCount(*m);
        // Counts sub-meshes rather than mesh objects, so a guest body, which has two, counts
        // twice.
        meshes += m->subMeshCount();
    };
    add(room::Table());
    add(room::Tablecloth());
    add(room::Floor(40, 40));
    add(room::BackWall(40, 20));
    add(room::Window());
    add(room::Shelf());
    add(room::Plant());
    const auto doors = room::MakeDoors();
    add(doors.frame);
    add(doors.leftLeaf);
    add(doors.rightLeaf);
    add(mould::MouldBody(10));
    add(mould::MouldLid());
    add(popsicle::PopsicleBody(10));
    add(popsicle::StickMesh());
    add(props::PourerBottle());
    add(props::ToppingShaker());
    add(props::ChocolateBucket());
    // Repeated pieces are counted at full cost each time: the sixty sprinkles count as sixty
    // meshes towards the limit of 200.
    for (int i = 0; i < 6; ++i) add(guest::MakeFigure(palette::kMint, palette::kSkin).body);
    for (int i = 0; i < 10; ++i) add(props::Coin());
    for (int i = 0; i < 60; ++i) add(toppings::Sprinkle(palette::kDeepPink));
    EXPECT_LT(triangles, 150000);
    EXPECT_LT(meshes, 200);
}

TEST(Pieces, TheClothLaidOnTheTableFacesUpAndDrapesTowardsTheCamera) {
    const auto cloth = room::Tablecloth();
    // The cloth is modelled in its own frame, so normals and positions have to be turned by the
    // laying rotation before up and front mean anything.
    const Quat laid = QuatFromEuler(room::kClothEuler);
    int up = 0, front = 0;
    for (std::size_t i = 0; i < cloth->vertices.size(); ++i) {
        const Vec3 n = laid * cloth->normals[i];
        const Vec3 p = laid * cloth->vertices[i];
        EXPECT_LE(p.y, 1e-4f);  // nothing pokes up through what lies on it
        // The comparison adds 0 or 1, so this counts the vertices that face straight up.
        up += n.y > 0.99f;
        if (n.z > 0.99f) {
            ++front;
            // Vertices facing the camera belong to the hanging front, which must sit at the near
            // edge, half the depth from the centre.
            EXPECT_NEAR(p.z, room::kClothDepth * 0.5f, 0.05f);
        }
    }
    // Without these two counts, a cloth with no upward or forward vertices would pass the loop
    // unchecked.
    EXPECT_GT(up, 0);
    EXPECT_GT(front, 0);
    // Stretched as the level hides it, the cloth spreads in depth, not upwards.
    const Vec3 stretched = laid * (Vec3(4, 100, 1) * Vec3(0, room::kClothDepth * 0.5f, 0));
    // The scale is applied before the rotation. The point half a depth along local y moves to 50
    // depths, and the laying rotation must turn that into z and leave the height at 0.
    EXPECT_NEAR(stretched.y, 0, 1e-3);
    EXPECT_GT(stretched.z, room::kClothDepth);
}

// The mats the McFlurry's cup and the cone's stand stand on are seen from above: a lathed top turned
// the wrong way looks down into the table, and the camera culls all of it.
TEST(Pieces, TheCounterMatsFaceUp) {
    for (const auto& mat : {cups::CounterMat(), cones::ConeCounterMat()}) {
        SCOPED_TRACE(mat->name);
        const std::vector<std::uint32_t> tris = mat->triangles();
        ASSERT_FALSE(tris.empty());
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec3 a = mat->vertices[tris[i]], b = mat->vertices[tris[i + 1]],
                       c = mat->vertices[tris[i + 2]];
            // The direction comes from the winding and not from the stored normals, because
            // culling goes by winding.
            const Vec3 facet = glm::cross(b - a, c - a);
            if (glm::length(facet) < 1e-9f) continue;  // the centre's degenerate slivers
            EXPECT_GT(facet.y, 0.0f) << "triangle " << i / 3;
        }
    }
}

// The wood grain is tiled per metre, so along the top a metre of table must be a unit of uv.
TEST(Pieces, TableWoodIsMappedInMetres) {
    const auto table = room::Table();
    float minU = 1e9f, maxU = -1e9f, minX = 1e9f, maxX = -1e9f;
    for (std::size_t i = 0; i < table->vertices.size(); ++i) {
        if (table->normals[i].y < 0.99f || table->vertices[i].y < -0.01f) continue;  // the top, not the legs
        minU = std::min(minU, table->uv[i].x);
        maxU = std::max(maxU, table->uv[i].x);
        minX = std::min(minX, table->vertices[i].x);
        maxX = std::max(maxX, table->vertices[i].x);
    }
    // Makes sure the vertices picked really span the table top; otherwise the next check could
    // compare two tiny ranges and pass.
    EXPECT_GT(maxX - minX, room::kTableWidth * 0.9f);
    EXPECT_NEAR(maxU - minU, maxX - minX, 0.01f);
}

TEST(Pieces, GuestBodyCarriesItsFaceOnSubMeshOne) {
    const auto body = guest::MakeFigure(palette::kMint, palette::kSkin).body;
    ASSERT_EQ(body->subMeshCount(), 2);
    const auto& face = body->GetTriangles(1);
    ASSERT_FALSE(face.empty());
    // Starts with the minimum high and the maximum low, so the first vertex replaces both.
    Vec2 uvMin(1e9f), uvMax(-1e9f);
    for (std::uint32_t i : face) {
        EXPECT_GT(body->normals[i].z, 0.3f) << "the face looks towards +z";
        uvMin = glm::min(uvMin, body->uv[i]);
        uvMax = glm::max(uvMax, body->uv[i]);
    }
    // The whole face picture lands on the patch, centred, and nothing beyond it: with the atlas at
    // tiling 0.5 any uv outside 0..1 would show a strip of the neighbouring face.
    EXPECT_GE(uvMin.x, 0.0f);
    EXPECT_GE(uvMin.y, 0.0f);
    EXPECT_LE(uvMax.x, 1.0f);
    EXPECT_LE(uvMax.y, 1.0f);
    // The patch must also use nearly all of the picture's width, not just stay inside it.
    EXPECT_LT(uvMin.x, 0.1f);
    EXPECT_GT(uvMax.x, 0.9f);
    EXPECT_NEAR((uvMin.y + uvMax.y) * 0.5f, 0.5f, 0.05f);
}

// Every style caps the crown, the back and both sides of the head in the one hair colour, and none of
// it comes in front of the face patch, whatever the style.
TEST(Pieces, GuestHairCapsTheHeadAndLeavesTheFaceClear) {
    const Color hairColour(0.9f, 0.1f, 0.8f);  // a colour nothing else on the figure wears
    constexpr float kDeg = 180.0f / 3.14159265f;
    std::vector<std::vector<Vec3>> shapes;
    for (int s = 0; s < guest::kHairStyleCount; ++s) {
        const auto style = static_cast<guest::HairStyle>(s);
        SCOPED_TRACE(s);
        // Styles are cast from consecutive numbers, so they have to run from 0 to kHairStyleCount
        // - 1 without a gap.
        const auto body = guest::MakeFigure(palette::kMint, palette::kSkin, {style, hairColour}).body;
        EXPECT_LT(static_cast<int>(body->triangles().size() / 3), 4000);
        std::vector<Vec3> hair;
        bool crown = false, back = false, left = false, right = false;
        float top = -1e9f;
        for (std::size_t i = 0; i < body->vertices.size(); ++i) {
            // Hair is recognised by its exact colour, so this works only while the colour reaches
            // the vertices unchanged.
            if (!(body->colors[i] == hairColour)) continue;
            const Vec3 p = body->vertices[i];
            hair.push_back(p);
            top = std::max(top, p.y);
            // Direction from the centre of the head, which makes the checks below independent of
            // how far out the hair sits.
            const Vec3 d = glm::normalize(p - guest::kHeadCentre);
            // Yaw 0 is straight ahead along +z and 90 is towards +x. The face is the window within
            // 40 degrees of straight ahead both ways, so a fringe at yaw 0 and pitch 60 is
            // allowed.
            const float yaw = std::atan2(d.x, d.z) * kDeg;
            // Rounding can push a unit vector's component slightly past 1, where asin returns NaN.
            const float pitch = std::asin(std::clamp(d.y, -1.0f, 1.0f)) * kDeg;
            EXPECT_FALSE(std::abs(yaw) < 40.0f && std::abs(pitch) < 40.0f)
                << "hair over the face at yaw " << yaw << ", pitch " << pitch;
            // 0.97 means within about 14 degrees of straight up; the 0.9 limits for back and sides
            // allow about 26 degrees.
            crown |= d.y > 0.97f;
            back |= d.z < -0.9f;
            left |= d.x < -0.9f;
            right |= d.x > 0.9f;
        }
        EXPECT_TRUE(crown && back && left && right) << crown << back << left << right;
        // HairTop is a separate value for the same height, so a style whose mesh changes must have
        // both kept in step.
        EXPECT_NEAR(top, guest::HairTop(style), 0.01f) << "what floats over the head is placed by this";
        shapes.push_back(hair);
    }
    // Compares each pair once. The lists hold exact positions in vertex order, so two styles fail
    // only if their hair is identical.
    for (std::size_t a = 0; a < shapes.size(); ++a)
        for (std::size_t b = a + 1; b < shapes.size(); ++b)
            EXPECT_NE(shapes[a], shapes[b]) << a << " vs " << b;
}

TEST(LookTextures, FacesDifferAndShowInkOnSkin) {
    std::vector<std::vector<Color32>> faces;
    // Runs from 0 through Angery, so an expression numbered after it would not be covered until
    // this bound moves.
    for (int e = 0; e <= static_cast<int>(Expression::Angery); ++e) {
        const auto tex = look::FaceTexture(static_cast<Expression>(e));
        int ink = 0;
        // Counts pixels of the exact ink colour; blended edge pixels do not count.
        for (const Color32& c : tex->data()) ink += c == Color32::FromColor(palette::kInk);
        EXPECT_GT(ink, 40) << "expression " << e;
        faces.push_back(tex->GetPixels32());
    }
    for (std::size_t a = 0; a < faces.size(); ++a)
        for (std::size_t b = a + 1; b < faces.size(); ++b) EXPECT_NE(faces[a], faces[b]) << a << " vs " << b;
}

// The atlas is read through the Guest's own offsets at tiling 0.5, so its cells must be where they point.
TEST(LookTextures, AtlasCellsAreTheFacesTheGuestOffsetsPick) {
    const auto atlas = look::FaceAtlas();
    for (const Expression e : {Expression::Sad, Expression::Idle, Expression::Happy, Expression::Wink}) {
        Vec2 offset;
        // The offset is filled in by the call, so the test stops if the guest has none for this
        // expression.
        ASSERT_TRUE(Guest::FaceOffset(e, offset));
        const auto face = look::FaceTexture(e);
        // Only the fractional part of the offset matters on a repeating texture: 0.5 on an atlas
        // 512 wide starts at column 256. The offset must not be negative, since fmod keeps the
        // sign and would give a column below 0.
        const int x0 = static_cast<int>(std::fmod(offset.x, 1.0f) * atlas->width());
        const int y0 = static_cast<int>(std::fmod(offset.y, 1.0f) * atlas->height());
        int same = 0, total = 0;
        // Every third pixel each way is enough to tell the faces apart; total grows with x, so it
        // counts exactly the pixels compared.
        for (int y = 0; y < look::kFaceSize; y += 3)
            for (int x = 0; x < look::kFaceSize; x += 3, ++total)
                same += atlas->GetPixel32(x0 + x, y0 + y) == face->GetPixel32(x, y);
        EXPECT_EQ(same, total) << "expression " << static_cast<int>(e);
    }
}

// Repeated across the table and floor, a pattern must not jump at its wrap more than it does inside.
TEST(LookTextures, PatternsTileSeamlessly) {
    // Difference between two pixels, summed over red, green and blue: black to white gives 3.
    auto step = [](const Texture2D& t, int x0, int y0, int x1, int y1) {
        const Color a = t.GetPixel(x0, y0), b = t.GetPixel(x1, y1);
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
    };
    for (const auto& tex : {look::Gingham(palette::kPastelPink), look::FloorTile(), look::WoodGrain()}) {
        const int w = tex->width(), h = tex->height();
        // The largest steps over both directions together, so a pattern with strong lines inside
        // is allowed an equally strong step at its border.
        float inside = 0, wrap = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x + 1 < w; ++x) inside = std::max(inside, step(*tex, x, y, x + 1, y));
            // When the texture repeats, the last column lies next to the first, so this pair is
            // the horizontal seam.
            wrap = std::max(wrap, step(*tex, w - 1, y, 0, y));
        }
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y + 1 < h; ++y) inside = std::max(inside, step(*tex, x, y, x, y + 1));
            wrap = std::max(wrap, step(*tex, x, h - 1, x, 0));
        }
        // The small margin keeps float rounding from failing a pattern whose seam is exactly as
        // strong as its inside.
        EXPECT_LE(wrap, inside + 1e-3f) << tex->width();
    }
}

}  // namespace
}  // namespace df::test
