// The taiyaki's cake is a closed fish that the slicer cuts into two closed halves, its cut face capped
// and mapped over the whole of the section texture.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/meshes/FishMeshes.h"
#include "engine/render/MeshCutter.h"
#include "tests/content/meshes/MeshChecks.h"

namespace df {
namespace {

TEST(FishMeshesTest, EveryFishIsAClosedCakeOfAHandsLength) {
    for (int model : {21, 22, 23, 24, 25}) {
        SCOPED_TRACE(model);
        const auto cake = fish::Cake(model);
        std::string detail;
        EXPECT_EQ(test::UnpairedEdges(*cake, &detail), 0) << detail;
        EXPECT_GT(test::SignedVolume(*cake), 0.0f);
        EXPECT_LE(test::TriangleCount(*cake), 3000);
        const fish::FishShape shape = fish::ShapeOf(model);
        // Lying on its side: long in x, deep in z, thin in y, head towards +x.
        EXPECT_TRUE(test::InsideBox(*cake, Vec3(-shape.length / 2 - 1e-3f, -shape.thickness / 2 - 1e-3f, -1),
                                    Vec3(shape.length / 2 + 1e-3f, shape.thickness / 2 + 1e-3f, 1)));
        EXPECT_LT(shape.length, fish::kPlateHalfX * 2) << "the fish fits its iron";
    }
}

TEST(FishMeshesTest, TheCutAlongTheLineOfSightGivesTwoClosedHalvesWithTheirFaceCapped) {
    const auto cake = fish::Cake(21);
    // The plate's camera looks along -z: the cut plane is x = 0.
    const MeshCutter::Result cut = MeshCutter::Cut(*cake, Plane(Vec3(1, 0, 0), Vec3(0)));
    ASSERT_TRUE(cut.below && cut.above);
    for (const auto& half : {cut.below, cut.above}) {
        std::string detail;
        EXPECT_EQ(test::UnpairedEdges(*half, &detail), 0) << detail;
        EXPECT_GT(test::SignedVolume(*half), 0.0f);
        ASSERT_EQ(half->subMeshCount(), 2);
        const auto& cap = half->GetTriangles(MeshCutter::kCapSubMesh);
        ASSERT_FALSE(cap.empty());
        // The cut face spans the section texture, belly to back and face to face.
        float lo = 1, hi = 0;
        for (auto i : cap) {
            lo = std::min({lo, half->uv[i].x, half->uv[i].y});
            hi = std::max({hi, half->uv[i].x, half->uv[i].y});
        }
        EXPECT_NEAR(lo, 0.0f, 1e-4f);
        EXPECT_NEAR(hi, 1.0f, 1e-4f);
    }
    // The head is the half the plane's normal points to.
    EXPECT_GT(cut.above->bounds().center.x, cut.below->bounds().center.x);
}

}  // namespace
}  // namespace df
