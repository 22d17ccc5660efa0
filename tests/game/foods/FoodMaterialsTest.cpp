/*
 * Checks two components that change materials: one scrolls a highlight's texture with game time,
 * the other puts normal maps into the "_BumpMap" slot. Their work shows only once the engine
 * ticks, so the tests fill in the public fields after adding a component and before the first
 * tick. A missing material is logged by name and must not stop the rest.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "game/foods/AnimatingGaoliang.h"
#include "game/foods/TargetPopsicleNormalTextureAdd.h"

namespace df {
namespace {

class FoodMaterialsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine = std::make_unique<Engine>(); }
    void TearDown() override { engine.reset(); }

    AnimatingGaoliang* Highlight(const char* name, MaterialPtr material, float speed) {
        GameObject* obj = GameObject::Create(name);
        // The material goes on the renderer before the highlight is added, so it is there when the
        // component takes its copy.
        obj->AddComponent<MeshRenderer>()->SetMaterial(std::move(material));
        auto* gaoliang = obj->AddComponent<AnimatingGaoliang>();
        gaoliang->scrollSpeed = speed;
        return gaoliang;
    }

    std::unique_ptr<Engine> engine;
};

TEST_F(FoodMaterialsTest, HighlightStripesScrollUpWithGameTime) {
    auto shared = std::make_shared<Material>("Unlit", "gaoliang");
    AnimatingGaoliang* slow = Highlight("g1", shared, 0.5f);
    AnimatingGaoliang* fast = Highlight("g2", shared, 2.0f);
    engine->RunTicks(30);
    // An early offset, kept to show later that the stripes have moved up between the two readings.
    const float firstY = slow->mat->mainTextureOffset().y;
    engine->RunTicks(90);
    // Guards the checks below: with the clock still at 0, an offset of 0 would pass for both
    // speeds.
    ASSERT_GT(Time::time(), 1.9f);
    for (auto* g : {slow, fast}) {
        EXPECT_FLOAT_EQ(g->mat->mainTextureOffset().x, 0.0f);
        // The offset is time times speed and is not wrapped: at 1.9 seconds the fast highlight
        // stands at 3.8 and the slow one at 0.95.
        EXPECT_NEAR(g->mat->mainTextureOffset().y, Time::time() * g->scrollSpeed, 1e-4f);
    }
    EXPECT_GT(slow->mat->mainTextureOffset().y, firstY);
    // Each highlight scrolls its own copy; the shared asset is left as it was.
    EXPECT_NE(slow->mat, fast->mat);
    EXPECT_EQ(shared->mainTextureOffset(), Vec2(0, 0));
    // The renderer has to draw with the copy, or the scrolling would never be seen.
    EXPECT_EQ(slow->GetComponent<MeshRenderer>()->material(), slow->mat);
}

TEST_F(FoodMaterialsTest, HighlightWithoutMaterialSaysSo) {
    LogCapture log;
    GameObject* obj = GameObject::Create("bare");
    auto* gaoliang = obj->AddComponent<AnimatingGaoliang>();
    // Several ticks, so that the update also runs without a material and not just the start.
    engine->RunTicks(3);
    EXPECT_EQ(gaoliang->mat, nullptr);
    EXPECT_TRUE(log.Contains("bare"));
}

TEST_F(FoodMaterialsTest, NormalMapsGoToTheirOwnMaterials) {
    auto milk = std::make_shared<Material>("Toon", "milk");
    auto chocolate = std::make_shared<Material>("Toon", "qiaokeli");
    auto milkNormal = std::make_shared<Texture2D>(2, 2);
    auto chocolateNormal = std::make_shared<Texture2D>(2, 2);
    auto* add = GameObject::Create("TargetPopsicle")->AddComponent<TargetPopsicleNormalTextureAdd>();
    add->milkMat = milk;
    add->qiaokeliMat = chocolate;
    add->milkNormal = milkNormal;
    add->qiaokeliNormal = chocolateNormal;
    // Still empty after the fields are set, so the maps found below were put there by the tick.
    EXPECT_EQ(milk->GetTexture("_BumpMap"), nullptr);
    engine->Tick();
    // Each map is a separate object, so a swap between milk and chocolate would fail here.
    EXPECT_EQ(milk->GetTexture("_BumpMap"), milkNormal);
    EXPECT_EQ(chocolate->GetTexture("_BumpMap"), chocolateNormal);
}

TEST_F(FoodMaterialsTest, AMissingMaterialLeavesTheOtherSet) {
    LogCapture log;
    auto chocolate = std::make_shared<Material>("Toon", "qiaokeli");
    auto chocolateNormal = std::make_shared<Texture2D>(2, 2);
    auto* add = GameObject::Create("TargetPopsicle")->AddComponent<TargetPopsicleNormalTextureAdd>();
    // Both milk fields stay null. The component has to report the milk material and go on to the
    // chocolate one.
    add->qiaokeliMat = chocolate;
    add->qiaokeliNormal = chocolateNormal;
    engine->Tick();
    EXPECT_EQ(chocolate->GetTexture("_BumpMap"), chocolateNormal);
    EXPECT_TRUE(log.Contains("milk"));
}

}  // namespace
}  // namespace df
