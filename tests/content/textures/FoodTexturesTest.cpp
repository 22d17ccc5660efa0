/*
 * Checks the label textures that tell the painter which pour or filling a pixel belongs to, and
 * the normal maps beside them. Some tests build a template directly and read its regions pixel by
 * pixel; others load game data, register the textures for it and fetch them by path, as a consumer
 * would. That order matters: the data must be loaded before registering, and registering must come
 * before the lookups. Resources is shared by all the tests, so the fixture clears it after each
 * one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/textures/FoodTextures.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/data/DataCenter.h"
#include "game/data/ModelParam.h"
#include "game/foods/ProceduralTexture.h"

namespace df {
namespace {

// Collapses the whole picture to the set of region numbers in it, so one stray pixel with a wrong
// label shows up as an extra member.
std::set<int> Regions(const Texture2D& tex) {
    std::set<int> regions;
    for (const Color32& p : tex.data()) regions.insert(ProceduralTexture::RegionOf(p));
    return regions;
}

// OneTo(3) is {1, 2, 3}, and OneTo(0) is empty.
std::set<int> OneTo(int n) {
    std::set<int> s;
    for (int k = 1; k <= n; ++k) s.insert(k);
    return s;
}

class FoodTexturesTest : public ::testing::Test {
  protected:
    void TearDown() override { Resources::Clear(); }

    void LoadShipped() {
        // The root has to be set before Load, which finds the game data through Resources.
        Resources::SetAssetRoot(std::string(DF_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(dc.Load());
    }
    DataCenter dc;
};

TEST_F(FoodTexturesTest, EveryShippedMouldHasItsTemplates) {
    LoadShipped();
    ASSERT_FALSE(dc.gd->popsicleModels.empty());
    ASSERT_FALSE(dc.gd->snapperBakeModels.empty());
    RegisterFoodTextures(*dc.gd);

    auto single = Resources::Load<Texture2D>("PopsiclePrefab/Textures/0_0");
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(Regions(*single), OneTo(1));

    for (const PopsicleModel& model : dc.gd->popsicleModels) {
        auto layout = ModelParam::Parse(model.param_);
        ASSERT_TRUE(layout) << model.modelName;
        // The path is made from the model's number and its region type: Model4 with type 1 is
        // found under 4_1.
        const std::string path =
            ProceduralTexture::PopsicleTemplatePath(model.modelName, layout->regionType, 2);
        auto tex = Resources::Load<Texture2D>(path);
        ASSERT_NE(tex, nullptr) << path;
        // Exactly the regions the mould pours, each one of them present, nothing unlabelled.
        EXPECT_EQ(Regions(*tex), OneTo(layout->RegionCount())) << path;
    }
    for (const SnapperBakeModel& model : dc.gd->snapperBakeModels) {
        const std::string path =
            ProceduralTexture::SectionTemplatePath(model.modelName, model.sectionTextureType);
        auto tex = Resources::Load<Texture2D>(path);
        ASSERT_NE(tex, nullptr) << path;
        // Unlike a popsicle template, a section must also contain region 0, besides batter (1),
        // filling (2) and the filling's shaded rim (3).
        EXPECT_EQ(Regions(*tex), (std::set<int>{0, 1, 2, 3})) << path;
    }
    for (const std::string& path : {FoodTextures::kMilkNormalPath, FoodTextures::kQiaokeliNormalPath})
        EXPECT_NE(Resources::Load<Texture2D>(path), nullptr) << path;
}

TEST_F(FoodTexturesTest, PopsicleRegionsRunFromTheTip) {
    struct Case {
        int regionType;
        int count;
    };
    for (const Case& c : {Case{1, 2}, Case{1, 3}, Case{2, 2}, Case{2, 3}}) {
        auto tex = FoodTextures::MakePopsicleTemplate(c.regionType, c.count);
        const int mid = tex->width() / 2;
        // Row 0 is the stick end and the last row the tip, so region 1 is expected in the highest
        // row and the last region in the lowest.
        EXPECT_EQ(ProceduralTexture::RegionOf(tex->GetPixel32(mid, tex->height() - 1)), 1);
        EXPECT_EQ(ProceduralTexture::RegionOf(tex->GetPixel32(mid, 0)), c.count);
        // Going down the length never steps back to an earlier region.
        for (int y = tex->height() - 1, last = 1; y >= 0; --y) {
            const int k = ProceduralTexture::RegionOf(tex->GetPixel32(mid, y));
            EXPECT_GE(k, last) << "type " << c.regionType << " row " << y;
            last = k;
        }
    }
    // The two layouts of a mould differ: straight bands keep a row in one region, slanted ones do not.
    auto straight = FoodTextures::MakePopsicleTemplate(1, 2);
    auto slanted = FoodTextures::MakePopsicleTemplate(2, 2);
    const int row = straight->height() / 2;
    // Comparing both ends of the middle row is enough: a straight band crosses it unchanged, while
    // a slanted border leaves different labels at the two sides.
    EXPECT_EQ(straight->GetPixel32(0, row), straight->GetPixel32(straight->width() - 1, row));
    EXPECT_NE(slanted->GetPixel32(0, row), slanted->GetPixel32(slanted->width() - 1, row));
}

TEST_F(FoodTexturesTest, SectionHasBatterAroundTheFilling) {
    auto tex = FoodTextures::MakeSectionTemplate(0);
    const int cy = tex->height() / 2;
    // The cut face fills the texture: across the middle, belly to back, batter, filling, batter.
    std::vector<int> runs;
    for (int x = 0; x < tex->width(); ++x) {
        const int k = ProceduralTexture::RegionOf(tex->GetPixel32(x, cy));
        // Records a region only when it changes, so a row of 1 1 2 2 1 becomes {1, 2, 1}.
        if (runs.empty() || runs.back() != k) runs.push_back(k);
    }
    EXPECT_EQ(runs, (std::vector<int>{1, 2, 1}));
    // The filling's shaded rim lies below its middle.
    std::vector<int> column;
    for (int y = 0; y < tex->height(); ++y) column.push_back(ProceduralTexture::RegionOf(tex->GetPixel32(tex->width() / 2, y)));
    // Rows count upwards, so a smaller index lies lower in the picture. A region that is absent
    // gives the column's full height as its index, which fails the comparisons below.
    const auto firstShade = std::find(column.begin(), column.end(), 3) - column.begin();
    const auto firstFilling = std::find(column.begin(), column.end(), 2) - column.begin();
    EXPECT_LT(firstShade, firstFilling);
    EXPECT_LT(firstFilling, cy);
    // The section types give different faces.
    EXPECT_NE(tex->GetPixels32(), FoodTextures::MakeSectionTemplate(1)->GetPixels32());
    EXPECT_NE(tex->GetPixels32(), FoodTextures::MakeSectionTemplate(2)->GetPixels32());
}

TEST_F(FoodTexturesTest, NormalMapsHoldUnitNormalsAndAreNotFlat) {
    for (const auto& tex : {FoodTextures::MakeMilkNormal(), FoodTextures::MakeChocolateNormal()}) {
        bool tilted = false;
        for (const Color32& p : tex->data()) {
            // Maps a byte from 0..255 to -1..1: 0 gives -1, 255 gives 1 and 128 about 0.004.
            // Rounding to bytes moves each component by up to 0.004, which the 0.02 tolerance on
            // the length allows for.
            const float x = p.r / 127.5f - 1, y = p.g / 127.5f - 1, z = p.b / 127.5f - 1;
            EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), 1.0f, 0.02f);
            EXPECT_GT(z, 0.5f);
            // One pixel leaning by more than 0.05, a little over six byte steps from the middle,
            // is enough to show the map isn't flat.
            tilted = tilted || std::abs(x) > 0.05f || std::abs(y) > 0.05f;
        }
        EXPECT_TRUE(tilted);
    }
}

TEST_F(FoodTexturesTest, AShippedTemplatePaintsThePoursInOrder) {
    LoadShipped();
    RegisterFoodTextures(*dc.gd);
    const Color a(1, 0, 0), b(0, 1, 0), c(0, 0, 1);
    std::vector<Color> picked = {a, b, c};
    auto painted = ProceduralTexture::CreatePopsicleTexture("Model8", 1, picked, false);
    ASSERT_NE(painted, nullptr);
    const int mid = painted->width() / 2;
    // The first colour picked belongs to region 1 at the tip, the second to the middle and the
    // third to the stick end.
    EXPECT_EQ(painted->GetPixel32(mid, painted->height() - 1), Color32::FromColor(a));
    EXPECT_EQ(painted->GetPixel32(mid, painted->height() / 2), Color32::FromColor(b));
    EXPECT_EQ(painted->GetPixel32(mid, 0), Color32::FromColor(c));
}

TEST_F(FoodTexturesTest, ABrokenLayoutSkipsOnlyItsMould) {
    // Supplies the text under the name Load looks up, in place of the shipped data. Model4 is well
    // formed, while Model5 has a word where its pour positions belong.
    Resources::AddText("data/game_data", R"({"popsicleModels": [
        {"id": 40, "modelName": "Model4", "param_": "1;0.2:0.1,-0.3:0.1;1.5,1.5;3;g1,g2"},
        {"id": 50, "modelName": "Model5", "param_": "2;oops;1.5;3;g1"}]})");
    ASSERT_TRUE(dc.Load());
    // Capturing has to begin before registering, since that is when the bad layout is reported.
    LogCapture log;
    RegisterFoodTextures(*dc.gd);
    EXPECT_NE(Resources::Load<Texture2D>("PopsiclePrefab/Textures/4_1"), nullptr);
    EXPECT_EQ(Resources::Load<Texture2D>("PopsiclePrefab/Textures/5_2"), nullptr);
    EXPECT_TRUE(log.Contains("Model5"));
}

}  // namespace
}  // namespace df
