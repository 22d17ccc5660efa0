// The topping piece on its own: where it lands counts, and the bottle pieces' release.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/foods/SeasoningController.h"

namespace df {
namespace {

constexpr int kConeCreamLayer = 20;

// Builds a floor, a trigger volume and pieces by hand, so that landing and release are tested
// without the level scene.
class SeasoningControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Layers::SetName(kConeCreamLayer, "coneIceCream");
        // A fixed seed makes the random shapes and offsets the same in every run.
        Random::Seed(3);
    }
    // Takes the layer's name away again so that it does not carry over into other tests.
    void TearDown() override { Layers::SetName(kConeCreamLayer, ""); }

    // A falling piece with the bottle pieces' fluid collider.
    SeasoningController* Piece(Vec3 at) {
        GameObject* go = GameObject::Create("Seasoning");
        go->transform().SetPosition(at);
        go->AddComponent<SphereCollider>()->SetRadius(0.03f);
        go->AddComponent<Rigidbody>();
        go->AddComponent<FluidCollider>();
        // The controller comes last, when the body and the fluid collider that sticking acts on
        // are already there.
        return go->AddComponent<SeasoningController>();
    }
    // A surface to land on with a trigger volume over it.
    void Surface(int layer, const std::string& tag) {
        GameObject* floor = GameObject::Create("floor");
        // The floor is centred on 0 and 0.2 high, so its top is at 0.1. The zone spans 0.05 to
        // 0.35, and being a trigger it reports the piece without holding it up.
        floor->AddComponent<BoxCollider>()->SetSize(Vec3(2, 0.2f, 2));
        GameObject* zone = GameObject::Create("zone");
        zone->transform().SetPosition(Vec3(0, 0.2f, 0));
        zone->SetLayer(layer);
        zone->SetTag(tag);
        auto* trigger = zone->AddComponent<BoxCollider>();
        trigger->SetSize(Vec3(2, 0.3f, 2));
        trigger->SetTrigger(true);
    }

    // Constructed with the fixture, so it exists before SetUp runs and outlives TearDown.
    Engine engine;
};

TEST_F(SeasoningControllerTest, APieceLandsOnFoodOnlyAndSticksToTheConesCream) {
    struct Case {
        const char* what;
        int layer;
        const char* tag;
        bool lands, sticks;
    } cases[] = {{"food surface layer", SeasoningController::kFoodSurfaceLayer, "Untagged", true, false},
                 {"popsicle tag", 0, "popsicle", true, false},
                 {"cone cream", kConeCreamLayer, "Untagged", true, true},
                 {"anything else", 3, "Untagged", false, false}};
    for (const Case& c : cases) {
        engine.RegisterScene("Case", [] {});
        // Each case starts from an empty scene, so the previous case's floor, zone and piece
        // cannot take part. The surface and the piece must be made after this load.
        engine.LoadSceneNow("Case");
        Surface(c.layer, c.tag);
        SeasoningController* piece = Piece(Vec3(0, 1, 0));
        engine.RunSeconds(1.0f);
        EXPECT_EQ(piece->isTrigger, c.lands) << c.what;
        // Sticking shows in two ways: the body turns kinematic and the fluid collider is gone. A
        // piece that merely lands keeps both as they were.
        EXPECT_EQ(piece->gameObject()->GetComponent<Rigidbody>()->isKinematic(), c.sticks) << c.what;
        EXPECT_EQ(piece->gameObject()->GetComponent<FluidCollider>() == nullptr, c.sticks) << c.what;
        // Stuck where it met the cream, or fallen on to the floor (top at 0.1).
        const float y = piece->transform().position().y;
        if (c.sticks) {
            // With radius 0.03 the piece first touches the zone at a height of 0.38; the looser
            // 0.3 allows for the fall before the contact is noticed.
            EXPECT_GT(y, 0.3f) << c.what;
        } else {
            // The floor's top at 0.1 plus the radius of 0.03.
            EXPECT_NEAR(y, 0.13f, 0.01f) << c.what;
        }
    }
}

TEST_F(SeasoningControllerTest, ABottlePieceTakesOneOfItsShapesAndFallsFromTheBottle) {
    auto a = std::make_shared<Mesh>(), b = std::make_shared<Mesh>();
    // Four points that are not in one plane span a solid, which suits the MeshCollider the piece
    // ends up with.
    a->vertices = {{-0.05f, 0, 0}, {0.05f, 0, 0}, {0, 0.05f, 0}, {0, 0, 0.05f}};
    b->vertices = {{-0.02f, 0, 0}, {0.02f, 0, 0}, {0, 0.02f, 0}, {0, 0, 0.02f}};
    std::set<const Mesh*> shapes;
    const Vec3 bottle(1, 3.5f, -2);
    // With two equally likely shapes, twelve draws would all match in just 1 of 2048 seeds.
    for (int i = 0; i < 12; ++i) {
        GameObject* go = GameObject::Create("McSeasoning");
        go->AddComponent<MeshFilter>();
        go->AddComponent<Rigidbody>();
        auto* piece = go->AddComponent<SeasoningController>();
        // The shapes have to be set before McOnInit, which picks one of them.
        piece->meshSeasoning = {a, b};
        piece->McOnInit(bottle);
        shapes.insert(go->GetComponent<MeshFilter>()->mesh().get());
        EXPECT_NE(go->GetComponent<MeshCollider>(), nullptr);
        EXPECT_NE(go->GetComponent<FluidCollider>(), nullptr);
        // Pieces start at the bottle's height, spread up to 0.25 in x and 0.125 in z, and already
        // move down at 1 instead of starting from rest.
        const Vec3 offset = go->transform().position() - bottle;
        EXPECT_LE(std::abs(offset.x), 0.25f);
        EXPECT_FLOAT_EQ(offset.y, 0);
        EXPECT_LE(std::abs(offset.z), 0.125f);
        EXPECT_EQ(go->GetComponent<Rigidbody>()->velocity(), Vec3(0, -1, 0));
    }
    EXPECT_EQ(shapes.size(), 2u) << "both shapes come up";
}

}  // namespace
}  // namespace df
