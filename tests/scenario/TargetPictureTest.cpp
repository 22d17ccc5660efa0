// The target picture of a popsicle level with milk or chocolate: those bands are drawn with the level's
// shared milk and chocolate materials, which the scene gives their normal maps, and cover exactly
// their bands; a level without them keeps one painted body.

#include <algorithm>
#include <string>
#include <vector>

#include "content/textures/FoodTextures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/level/GameManager.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {
namespace {

class TargetPicture : public ScenarioTest {
  protected:
    // The body of the level's target picture once the level has built it; null when it never is.
    GameObject* TargetBody(const std::string& name) {
        for (int tick = 0; tick < 120; ++tick) {
            GameManager* gm = GameManager::instance;
            Transform* parent = gm ? gm->GetCurFoodTargetDisplayParent() : nullptr;
            if (Transform* body = parent ? parent->Find(name + "(Clone)/model/body") : nullptr)
                return body->gameObject();
            session->Tick();
        }
        return nullptr;
    }
};

TEST_F(TargetPicture, MilkAndChocolateBandsTakeTheLevelsNormalMappedMaterials) {
    struct Case {
        int level;
        const char* picture;
        int milkBand, chocolateBand;  // counted from the stick end; -1: none
        int bands;
    };
    const Case cases[] = {
        {41, "Popsicle23", 1, 0, 3},   // chocolate, milk, kiwi
        {36, "Popsicle21", 0, -1, 1},  // milk alone
        {49, "Popsicle25", -1, 2, 3},  // coconut, matcha, chocolate
        {3, "Popsicle3", -1, -1, 2},   // strawberry, lemon
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Begin({.level = c.level});
        GameObject* body = TargetBody(c.picture);
        ASSERT_NE(body, nullptr) << "no target picture";
        const GameManager* gm = GameManager::instance;
        const auto& materials = body->GetComponent<MeshRenderer>()->sharedMaterials();
        const auto mesh = body->GetComponent<MeshFilter>()->sharedMesh();
        ASSERT_EQ(mesh->subMeshCount(), static_cast<int>(materials.size()));
        const struct {
            MaterialPtr material;
            int band;
            const std::string& normalPath;
        } shared[] = {{gm->milkMat, c.milkBand, FoodTextures::kMilkNormalPath},
                      {gm->qiaokeliMat, c.chocolateBand, FoodTextures::kQiaokeliNormalPath}};
        for (const auto& s : shared) {
            const auto at = std::find(materials.begin(), materials.end(), s.material);
            ASSERT_EQ(at != materials.end(), s.band >= 0);
            if (s.band < 0) continue;
            const auto normal = Resources::Load<Texture2D>(s.normalPath);
            ASSERT_NE(normal, nullptr);
            EXPECT_EQ(s.material->GetTexture("_BumpMap"), normal) << "the normal map is on the picture's material";
            // Its sub-mesh covers the band, and only the band (v runs from the tip at 0 to the stick end).
            const auto& triangles = mesh->GetTriangles(static_cast<int>(at - materials.begin()));
            ASSERT_FALSE(triangles.empty());
            float low = 1, high = 0;
            for (std::uint32_t i : triangles) {
                low = std::min(low, mesh->uv[i].y);
                high = std::max(high, mesh->uv[i].y);
            }
            EXPECT_NEAR(low, static_cast<float>(c.bands - 1 - s.band) / static_cast<float>(c.bands), 1e-4f);
            EXPECT_NEAR(high, static_cast<float>(c.bands - s.band) / static_cast<float>(c.bands), 1e-4f);
        }
        if (c.milkBand < 0 && c.chocolateBand < 0) {
            EXPECT_EQ(materials.size(), 1u);
        }
    }
}

}  // namespace
}  // namespace df::testing
