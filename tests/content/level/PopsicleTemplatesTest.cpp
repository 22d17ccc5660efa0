// The popsicle line's templates come from the data records: every mould, stick, level picture and
// upgrade item of the data has one, and a mould added to the data gets one with no code.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/GameContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "game/data/G.h"
#include "game/data/ModelParam.h"
#include "game/level/ModelController.h"
#include "game/level/PopsicleSetting.h"
#include "tests/GameContentTest.h"

namespace df {
namespace {

// The base fixture clears the resources and loads the shipped data again after each test, which is
// what lets the last test change the data.
class PopsicleTemplatesTest : public testing::GameDataTest {};

// One record's modelName has to lead to three templates: the mould, its other half and the
// finished popsicle.
TEST_F(PopsicleTemplatesTest, EveryMouldHasItsHalvesPopsicleAndTheHighlightsItsLayoutNames) {
    for (const PopsicleModel& model : G::dc.gd->popsicleModels) {
        SCOPED_TRACE(model.modelName);
        GameObject* mould = Instantiate("ModelPrefab/" + model.modelName);
        ASSERT_NE(mould, nullptr);
        auto* controller = mould->GetComponent<ModelController>();
        ASSERT_NE(controller, nullptr);
        // The highlight names come from the record's own parameter text, so the template is held
        // to what the data asks for, not to a fixed list.
        const auto layout = ModelParam::Parse(model.param_);
        ASSERT_TRUE(layout);
        for (const std::string& name : layout->highlights) {
            GameObject* glow = controller->Highlight(name);
            ASSERT_NE(glow, nullptr) << name;
            EXPECT_FALSE(glow->activeSelf()) << "highlights start dark";
        }
        // Searches the children too, so the collider may sit on any part of the mould.
        EXPECT_NE(mould->GetComponentInChildren<FluidCollider>(), nullptr) << "the cavity holds the fluid";
        EXPECT_NE(Instantiate("ModelBPrefab/" + model.modelName), nullptr);
        GameObject* popsicle = Instantiate("PopsiclePrefab/" + model.modelName);
        ASSERT_NE(popsicle, nullptr);
        auto* setting = popsicle->GetComponent<PopsicleSetting>();
        ASSERT_NE(setting, nullptr);
        EXPECT_NE(setting->body, nullptr);
        EXPECT_NE(setting->targetLine, nullptr);
        EXPECT_NE(setting->cameraPos, nullptr);
        ASSERT_NE(setting->fx, nullptr);
        EXPECT_EQ(setting->fx->name(), "Fx");
    }
}

TEST_F(PopsicleTemplatesTest, EachLevelsTargetPictureIsCentredOnItsColliderOnTheTargetLayer) {
    engine->LoadSceneNow("IndexScene");  // names the render layers
    // Has to follow the scene load, which names the layers. A negative number would mean the name
    // is unknown, and the layer comparison below would prove nothing.
    const int layer = Layers::NameToLayer("targetPopsicle");
    ASSERT_GE(layer, 0);
    for (const LevelData& level : G::dc.gd->levelDatas) {
        SCOPED_TRACE(level.targetIconName);
        GameObject* picture = Instantiate("TargetPopsiclePrefab/" + level.targetIconName);
        ASSERT_NE(picture, nullptr);
        // Runs one tick without drawing, so the new picture has been through a frame before its
        // bounds are read.
        engine->Tick(false);
        // Starts inside out, so the first point sets both corners: x = 2 gives min 2 and max 2.
        // Starting from a box at zero would always pull the origin in.
        Bounds shown = Bounds::FromMinMax(Vec3(1e9f), Vec3(-1e9f));
        for (Renderer* r : picture->GetComponentsInChildren<Renderer>()) {
            shown.Encapsulate(r->bounds().min());
            shown.Encapsulate(r->bounds().max());
            EXPECT_EQ(r->gameObject()->layer(), layer);
        }
        const Bounds box = picture->GetComponent<BoxCollider>()->bounds();
        // The limit is on the straight distance between centres: 0.04 off on two axes is about
        // 0.057 and passes, 0.05 on both is about 0.071 and fails.
        EXPECT_NEAR(glm::distance(box.center, shown.center), 0.0f, 0.06f);
        Destroy(picture);
    }
}

TEST_F(PopsicleTemplatesTest, SticksAndUpgradeItemsOfTheDataAllExist) {
    for (const StickShape& stick : G::dc.gd->stickShapes) {
        EXPECT_NE(Instantiate("StickPrefab/" + stick.modelName), nullptr) << stick.modelName;
    }
    for (const UpgradeScene& upgrade : G::dc.gd->upgradeScene) {
        for (const std::string& item : upgrade.itemNames) {
            EXPECT_NE(Instantiate("EnvironmentPrefabs/upgradeItems/" + item), nullptr) << item;
        }
    }
    // The emitter has one fixed name and does not come from the data records.
    GameObject* emitter = Instantiate("EmitterPrefab/Emitter");
    ASSERT_NE(emitter, nullptr);
    EXPECT_NE(emitter->GetComponent<FluidEmitter>(), nullptr);
}

// Edits the text of the data, loads it again and expects the new templates with no further
// registration.
TEST_F(PopsicleTemplatesTest, AMouldAddedToTheDataNeedsNoCode) {
    std::string text = *Resources::LoadText("data/game_data");
    // The trailing comma is needed because the record goes in front of the existing first one.
    const std::string added =
        R"({"id": 110, "modelName": "Model11", "modelIcon": "model_11", "param_": "1;0.3:0,-0.3:0;1.4,1.4;3;g1,g2", "withoutIds": [], "VIPname": 0},)";
    const auto at = text.find("\"popsicleModels\"");
    ASSERT_NE(at, std::string::npos);
    // Searches for the bracket only from the key onwards, so the record lands in this array and
    // not in an earlier one.
    text.insert(text.find('[', at) + 1, added);
    // Stored under the name of the shipped data, so the next Load reads the edited text.
    Resources::AddText("data/game_data", text);
    ASSERT_TRUE(G::dc.Load());
    GameObject* mould = Instantiate("ModelPrefab/Model11");
    ASSERT_NE(mould, nullptr);
    auto* controller = mould->GetComponent<ModelController>();
    ASSERT_NE(controller, nullptr);
    // g2 is the last name in the added record's param_, so the whole highlight list must have been
    // read.
    EXPECT_NE(controller->Highlight("g2"), nullptr);
    EXPECT_NE(Instantiate("PopsiclePrefab/Model11"), nullptr);
    // A name without a record must give null; otherwise the checks above could pass for any name
    // at all.
    EXPECT_EQ(Instantiate("ModelPrefab/Model12"), nullptr) << "not in the data";
}

}  // namespace
}  // namespace df
