#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "content/look/LookTextures.h"
#include "content/look/Palette.h"
#include "content/meshes/GuestMeshes.h"
#include "content/meshes/MouldMeshes.h"
#include "content/meshes/PopsicleMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/RoomMeshes.h"
#include "content/meshes/ToppingMeshes.h"
#include "tests/content/meshes/MeshChecks.h"

namespace df::test {
namespace {

struct Piece {
    std::string name;
    std::function<std::shared_ptr<Mesh>()> make;
    int budget;
    Vec3 min, max;
    bool closed;
};

std::vector<Piece> Pieces() {
    const Vec3 big(100);
    return {
        {"sprinkle", [] { return toppings::Sprinkle(palette::kDeepPink); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"peanut", [] { return toppings::PeanutPiece(); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"chip", [] { return toppings::ChocolateChip(); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"star", [] { return toppings::StarConfetti(palette::kButterYellow); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"heart", [] { return toppings::HeartConfetti(palette::kPastelPink); }, 60, Vec3(-0.1f), Vec3(0.1f), true},
        {"pourer", [] { return props::PourerBottle(); }, 1500, Vec3(-0.4f, 0, -0.4f), Vec3(0.4f, props::kPourerHeight, 0.4f), true},
        {"shaker", [] { return props::ToppingShaker(); }, 1500, Vec3(-0.4f, 0, -0.4f), Vec3(0.4f, 1, 0.4f), false},
        {"bucket", [] { return props::ChocolateBucket(); }, 1500, Vec3(-0.9f, 0, -0.9f), Vec3(0.9f, 1.4f, 0.9f), true},
        {"coin", [] { return props::Coin(); }, 400, Vec3(-0.31f, -0.05f, -0.31f), Vec3(0.31f, 0.05f, 0.31f), true},
        {"guest", [] { return guest::MakeFigure(palette::kSkyBlue).body; }, 4000, Vec3(-0.3f, -0.2f, -0.3f), Vec3(0.3f, 1.1f, 0.3f), false},
        {"arm", [] { return guest::MakeFigure(palette::kSkyBlue).arm; }, 400, Vec3(-0.1f, -0.4f, -0.1f), Vec3(0.1f, 0.1f, 0.15f), false},
        {"table", [] { return room::Table(); }, 3000, Vec3(-8.1f, -room::kTableHeight, -4.1f), Vec3(8.1f, 0.01f, 4.1f), false},
        {"shelf", [] { return room::Shelf(); }, 3000, Vec3(-2, -1, -0.1f), Vec3(2, 1, 1), false},
        {"plant", [] { return room::Plant(); }, 3000, Vec3(-1), Vec3(1, 2, 1), false},
        {"window", [] { return room::Window(); }, 1000, Vec3(-2, -2, -0.1f), Vec3(2, 2, 0.5f), false},
        {"door", [] { return room::MakeDoors().leftLeaf; }, 2000, Vec3(-0.1f, 0, -0.2f), Vec3(room::kDoorWidth + 0.1f, room::kDoorHeight + 0.1f, 0.2f), false},
    };
}

TEST(Pieces, EachKeepsItsBudgetBoundsAndUnitNormals) {
    for (const Piece& p : Pieces()) {
        const auto mesh = p.make();
        EXPECT_LT(TriangleCount(*mesh), p.budget) << p.name;
        EXPECT_TRUE(NormalsAreUnit(*mesh)) << p.name;
        EXPECT_TRUE(InsideBox(*mesh, p.min, p.max)) << p.name;
        EXPECT_EQ(mesh->colors.size(), mesh->vertices.size()) << p.name;
        if (p.closed) {
            std::string detail;
            EXPECT_EQ(UnpairedEdges(*mesh, &detail), 0) << p.name << " " << detail;
        }
    }
}

TEST(Pieces, TheWholePopsicleTableStaysUnderTheSceneBudget) {
    long long triangles = 0;
    int meshes = 0;
    auto add = [&](const std::shared_ptr<Mesh>& m) {
        triangles += TriangleCount(*m);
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
    for (int i = 0; i < 6; ++i) add(guest::MakeFigure(palette::kMint).body);
    for (int i = 0; i < 10; ++i) add(props::Coin());
    for (int i = 0; i < 60; ++i) add(toppings::Sprinkle(palette::kDeepPink));
    EXPECT_LT(triangles, 150000);
    EXPECT_LT(meshes, 200);
}

TEST(Pieces, GuestBodyCarriesItsFaceOnSubMeshOne) {
    const auto body = guest::MakeFigure(palette::kMint).body;
    ASSERT_EQ(body->subMeshCount(), 2);
    const auto& face = body->GetTriangles(1);
    ASSERT_FALSE(face.empty());
    Vec2 uvMin(1e9f), uvMax(-1e9f);
    for (std::uint32_t i : face) {
        EXPECT_GT(body->normals[i].z, 0.3f) << "the face looks towards +z";
        uvMin = glm::min(uvMin, body->uv[i]);
        uvMax = glm::max(uvMax, body->uv[i]);
    }
    // The whole face picture lands on the patch, centred.
    EXPECT_LT(uvMin.x, 0.1f);
    EXPECT_GT(uvMax.x, 0.9f);
    EXPECT_NEAR((uvMin.y + uvMax.y) * 0.5f, 0.5f, 0.05f);
}

TEST(LookTextures, FacesDifferAndShowInkOnSkin) {
    std::vector<std::vector<Color32>> faces;
    for (int e = 0; e <= static_cast<int>(Expression::Angery); ++e) {
        const auto tex = look::FaceTexture(static_cast<Expression>(e));
        int ink = 0;
        for (const Color32& c : tex->data()) ink += c == Color32::FromColor(palette::kInk);
        EXPECT_GT(ink, 40) << "expression " << e;
        faces.push_back(tex->GetPixels32());
    }
    for (std::size_t a = 0; a < faces.size(); ++a)
        for (std::size_t b = a + 1; b < faces.size(); ++b) EXPECT_NE(faces[a], faces[b]) << a << " vs " << b;
}

TEST(LookTextures, AtlasCellsAreTheFacesTheGuestOffsetsPick) {
    const auto atlas = look::FaceAtlas();
    const auto idle = look::FaceTexture(Expression::Idle), wink = look::FaceTexture(Expression::Wink);
    // Idle at offset (0, 0.5), Wink at (0.5, 0).
    for (int y = 0; y < look::kFaceSize; y += 7)
        for (int x = 0; x < look::kFaceSize; x += 7) {
            EXPECT_EQ(atlas->GetPixel32(x, y + look::kFaceSize), idle->GetPixel32(x, y));
            EXPECT_EQ(atlas->GetPixel32(x + look::kFaceSize, y), wink->GetPixel32(x, y));
        }
}

TEST(LookTextures, PatternsTileSeamlessly) {
    for (const auto& tex : {look::Gingham(palette::kPastelPink), look::FloorTile()}) {
        const int w = tex->width(), h = tex->height();
        for (int y = 0; y < h; y += 5) EXPECT_EQ(tex->GetPixel32(0, y) == tex->GetPixel32(w - 1, y), tex->GetPixel32(0, (y + 1) % h) == tex->GetPixel32(w - 1, (y + 1) % h));
    }
}

}  // namespace
}  // namespace df::test
