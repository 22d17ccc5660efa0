#include <gtest/gtest.h>

#include <memory>

#include "game/data/GameData.h"
#include "game/data/LevelData.h"
#include "game/foods/ProceduralTexture.h"
#include "game/foods/SnapperBakeRules.h"

namespace df {
namespace {

TEST(SnapperBakeRulesTest, TheBakeFractionGivesTheDegree) {
    struct Case {
        float fraction, perfect, fail;
        int degree;
    };
    const Case cases[] = {
        {0.59f, 0.6f, 0.85f, 0},  // just short of the perfect mark: underdone
        {0.6f, 0.6f, 0.85f, 1},   // exactly at the perfect mark: well done
        {0.84f, 0.6f, 0.85f, 1},
        {0.85f, 0.6f, 0.85f, 2},  // at the burnt mark
        {1.0f, 0.6f, 0.85f, 2},
        {1.0f, 0.6f, 1.0f, 1},    // a burnt mark at the full bake is never reached
        {1.3f, 0.6f, 1.2f, 1},
        {0.2f, 0.6f, 1.0f, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapperBakeRules::Degree(c.fraction, c.perfect, c.fail), c.degree)
            << c.fraction << " of the bake, marks " << c.perfect << " / " << c.fail;
    }
    EXPECT_EQ(SnapperBakeRules::CookingPenalty(1), 0.0f);
    EXPECT_EQ(SnapperBakeRules::CookingPenalty(0), 1.0f);
    EXPECT_EQ(SnapperBakeRules::CookingPenalty(2), 1.0f);
}

TEST(SnapperBakeRulesTest, TheBakeCoolsToZeroAndTheMarkerNeverLeavesTheBar) {
    float timer = 0.05f;
    for (int frame = 0; frame < 10; ++frame) timer = SnapperBakeRules::Cool(timer, 1 / 60.0f);
    // One frame past zero at most, then it stays.
    EXPECT_LE(timer, 0.0f);
    EXPECT_GT(timer, -1 / 60.0f);
    EXPECT_EQ(SnapperBakeRules::Cool(timer, 1 / 60.0f), timer);

    EXPECT_FLOAT_EQ(SnapperBakeRules::MarkerX(0.45f, -0.45f, 0), 0.45f);
    EXPECT_FLOAT_EQ(SnapperBakeRules::MarkerX(0.45f, -0.45f, 0.5f), 0.0f);
    EXPECT_FLOAT_EQ(SnapperBakeRules::MarkerX(0.45f, -0.45f, -0.01f), 0.45f);
    EXPECT_FLOAT_EQ(SnapperBakeRules::MarkerX(0.45f, -0.45f, 1.4f), -0.45f);
}

TEST(SnapperBakeRulesTest, TheBakeLimitRecordIsTheFirstLimitCutToAWholeNumber) {
    LevelData level;
    EXPECT_EQ(SnapperBakeRules::BakeLimitId(level), 0);
    level.openMouldLimit = {2.9f, 7};
    EXPECT_EQ(SnapperBakeRules::BakeLimitId(level), 2);
}

TEST(SnapperBakeRulesTest, ColoursComeFromTheChosenBatterAndFillingByName) {
    auto gd = std::make_unique<GameData>();
    from_json(Json::parse(R"({
        "snapperBakeTasteOuts": [{"id": 1, "tasteName": "Classic", "mixColor1Base": "#FF0000",
                                  "mixColor2Shadow": "#00FF00", "sectionColor": "#0000FF"}],
        "snapperBakeTasteIns": [{"id": 1, "tasteName": "Bean", "mixColor2Shadow": "#101010",
                                 "sectionColor": "not a colour"}]})"),
              *gd);
    gd->Init();
    const SnapperBakeColors c = SnapperBakeRules::Colors(*gd, "Classic", "Bean");
    EXPECT_TRUE(c.complete());
    EXPECT_EQ(c.outBase, Color(1, 0, 0, 1));
    EXPECT_EQ(c.outShadow, Color(0, 1, 0, 1));
    // The palette of the cut face: batter section, filling section, filling shadow.
    const auto palette = c.SectionPalette();
    ASSERT_EQ(palette.size(), 3u);
    EXPECT_EQ(palette[0], Color(0, 0, 1, 1));
    EXPECT_EQ(palette[1], Color(0, 0, 0, 0)) << "a text that does not parse is transparent black";
    EXPECT_NEAR(palette[2].r, 16 / 255.0f, 1e-6f);

    // A filling the table lacks leaves its two texts empty.
    const SnapperBakeColors missing = SnapperBakeRules::Colors(*gd, "Classic", "Custard");
    EXPECT_FALSE(missing.complete());
    EXPECT_TRUE(missing.texts[3].empty());
    EXPECT_EQ(missing.inShadow, Color(0, 0, 0, 0));
}

TEST(SnapperBakeRulesTest, AFishModelsPathsComeFromItsName) {
    // The section template drops every "Model" from the name: Model12 gives the prefix 12.
    EXPECT_EQ(ProceduralTexture::SectionTemplatePath("Model12", 3), "SnapperBakePrefab/Textures/12_3");
    EXPECT_EQ(SnapperBakeRules::CrustTexturePath("Model12", 2), "SpritePrefab/SnapperBakeDegree/Model12_2");
    EXPECT_EQ(SnapperBakeRules::NormalTexturePath("Model12"), "SpritePrefab/SnapperBakeDegree/Model12_Normal");
    EXPECT_EQ(SnapperBakeRules::SliceClipPath("Model12"), "SnapperBakePrefab/Animation/Model12");
    EXPECT_EQ(SnapperBakeRules::ProgressTexturePath(3), "SnapperBakeProgressTexture/3");
}

TEST(SnapperBakeRulesTest, TheCutPlaneHoldsTheLineOfSight) {
    // The camera of the plate looks down 32 degrees along -z: the fish is cut at its x.
    const Vec3 forward = QuatFromEuler(Vec3(32, 180, 0)) * Vec3(0, 0, 1);
    const Plane plane = SnapperBakeRules::CutPlane(Vec3(0.3f, 11.5f, 1.6f), Vec3(0, -10, 0), forward);
    EXPECT_NEAR(plane.normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(plane.GetDistanceToPoint(Vec3(0.3f, 2, -7)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(plane.normal, forward), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace df
