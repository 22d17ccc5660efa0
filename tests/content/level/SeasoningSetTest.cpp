// The topping templates come from the data records: every topping has its piece, every popsicle
// mould, degree and topping its overlay, and nothing else answers to those folders.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/level/LevelScene.h"
#include "content/meshes/PopsicleOutline.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "game/data/DataCenter.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/foods/SeasoningController.h"

namespace df {
namespace {

// Three toppings and two moulds are all the tests have to work with: the "_7" in the overlay paths
// is the id of Marshmallows. Model2, topping 3 and Walnuts have no record here, and the last test
// relies on that.
constexpr const char* kData = R"({
  "popsicleModels": [{"id": 10, "modelName": "Model1"}, {"id": 50, "modelName": "Model5"}],
  "material_s": [{"id": 1, "modelName": "Sprinkles"}, {"id": 2, "modelName": "Peanuts"},
                 {"id": 7, "modelName": "Marshmallows"}]
})";

class SeasoningSetTest : public ::testing::Test {
  protected:
    // The order matters: the text has to be in Resources before the load, and the records have to
    // be loaded before templates are registered from them.
    void SetUp() override {
        Resources::Clear();
        Resources::AddText("data/game_data", kData);
        ASSERT_TRUE(G::dc.Load());
        RegisterSeasoningTemplates();
    }
    // Resources and G::dc are global, so both are emptied here; otherwise these records and
    // templates would carry over into the next test.
    void TearDown() override {
        Resources::Clear();
        G::dc.gd.reset();
    }
    Engine engine;
};

TEST_F(SeasoningSetTest, EveryToppingRecordHasAPieceThatWaitsForItsDrop) {
    for (const char* name : {"Sprinkles", "Peanuts", "Marshmallows"}) {
        GameObject* piece = Instantiate(std::string("SeasoningPrefab/") + name);
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_NE(piece->GetComponent<SeasoningController>(), nullptr) << name;
        auto* ball = piece->GetComponent<SphereCollider>();
        ASSERT_NE(ball, nullptr) << name;
        EXPECT_FALSE(ball->enabled()) << "no physics before the drop ends";
        EXPECT_EQ(ball->collisionGroup(), SeasoningController::kPieceGroup);
    }
}

TEST_F(SeasoningSetTest, OverlaysExistForEveryMouldDegreeAndToppingAndGrowWithTheDegree) {
    for (const char* model : {"Model1", "Model5"}) {
        // Starting at zero makes the lightest degree prove it has at least one piece; after that
        // each degree must have strictly more than the one before, so the degrees have to stay in
        // rising order.
        std::size_t previous = 0;
        for (const char* degree : {"20", "50", "80"}) {
            const std::string path =
                std::string("SeasoningPrefab/PopsicleSeasoning_/") + model + "_" + degree + "_7";
            GameObject* overlay = Instantiate(path);
            ASSERT_NE(overlay, nullptr) << path;
            const std::size_t pieces = overlay->transform().children().size();
            EXPECT_GT(pieces, previous) << path;
            previous = pieces;
            // The outline is chosen by the number in the model's name, 1 or 5, not by the record
            // id, 10 or 50.
            const int number = std::string(model) == "Model1" ? 1 : 5;
            const Outline outline = popsicle::PopsicleOutline(number);
            for (Transform* piece : overlay->transform().children()) {
                // The popsicle lies tip towards -x, faces up and down: the outline's (across, along)
                // is (z, -x) here.
                const Vec3 p = piece->localPosition();
                // For example, a piece at x = -0.3, z = 0.1 is looked up in the outline as (0.1,
                // 0.3).
                EXPECT_TRUE(polygon::Contains(outline, Vec2(p.z, -p.x))) << path;
                // The absolute value accepts pieces on either face. Together the two checks leave
                // a band 0.02 thick just outside the surface.
                EXPECT_GT(std::abs(p.y), popsicle::kThickness * 0.5f) << "on a face, not inside";
                EXPECT_LT(std::abs(p.y), popsicle::kThickness * 0.5f + 0.02f) << "on a face, not above it";
            }
        }
    }
}

TEST_F(SeasoningSetTest, PathsOutsideTheRecordsHaveNoTemplate) {
    // Each path is wrong in one way: an unknown topping, degree 30, an unknown mould, topping 3,
    // an empty topping id, a name that stops after the mould, and an extra path segment after a
    // valid topping.
    for (const char* path :
         {"SeasoningPrefab/Walnuts", "SeasoningPrefab/PopsicleSeasoning_/Model1_30_1",
          "SeasoningPrefab/PopsicleSeasoning_/Model2_20_1", "SeasoningPrefab/PopsicleSeasoning_/Model1_20_3",
          "SeasoningPrefab/PopsicleSeasoning_/Model1_20_", "SeasoningPrefab/PopsicleSeasoning_/Model1",
          "SeasoningPrefab/Sprinkles/extra"}) {
        EXPECT_EQ(Resources::FindTemplate(path), nullptr) << path;
    }
}

}  // namespace
}  // namespace df
