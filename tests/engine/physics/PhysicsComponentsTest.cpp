/*
 * Drives the physics components through a running Engine and checks what game code sees:
 * transforms, contact callbacks, ray hits and bounds. Each test makes its Engine before any
 * object, then builds the scene from Floor, Piece or its own components, and runs ticks where
 * motion matters. The engine moves the bodies, and the tests read results back from the same
 * transforms they set. Expected heights follow from the sizes: a resting centre sits at the top of
 * its support plus its own half height.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/CupCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace df {
namespace {

// Records what a piece is told, the way the topping piece reads the other object.
class ContactLog : public Component {
public:
    // One entry per callback, written as name/tag/layer, so the number of entries also counts the
    // steps on which contact was reported.
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
    void OnTriggerStay(Collider& other) override {
        triggers.push_back(other.gameObject()->name() + "/" + other.gameObject()->tag() + "/" +
                           std::to_string(other.gameObject()->layer()));
    }
    void OnCollisionStay(const Collision& c) override { collisions.push_back(c.gameObject->name()); }
};

// Sizes are full lengths, so a box 1 high centred at y = -0.5 has its top at y = 0. It has no
// Rigidbody and stays fixed.
GameObject* Floor() {
    GameObject* floor = GameObject::Create("Floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({10, 1, 10});
    return floor;
}

// With radius 0.05, a piece resting on Floor has its centre at y = 0.05.
GameObject* Piece(const std::string& name, const Vec3& at) {
    GameObject* piece = GameObject::Create(name);
    piece->transform().SetPosition(at);
    piece->AddComponent<SphereCollider>()->SetRadius(0.05f);
    piece->AddComponent<Rigidbody>();
    return piece;
}

TEST(PhysicsComponentsTest, APieceFallsOntoTheFloorAndItsTransformFollows) {
    Engine engine;
    Floor();
    GameObject* piece = Piece("Nut", {0, 1, 0});
    engine.RunSeconds(2.0f);
    EXPECT_NEAR(piece->transform().position().y, 0.05f, 0.01f);
    EXPECT_TRUE(piece->GetComponent<Rigidbody>()->IsSleeping());
}

TEST(PhysicsComponentsTest, TimeScaleZeroFreezesBodies) {
    Engine engine;
    Floor();
    GameObject* piece = Piece("Nut", {0, 1, 0});
    // Ten ticks leave the piece in mid-fall with a real velocity, so the freeze below is tested on
    // a moving body.
    engine.RunTicks(10);
    const Vec3 before = piece->transform().position();
    const Vec3 velocity = piece->GetComponent<Rigidbody>()->velocity();
    engine.SetTimeScale(0.0f);
    engine.RunTicks(120);
    // Compared exactly and not within a tolerance: at time scale zero not even a tiny drift of
    // position or velocity is allowed over the 120 ticks.
    EXPECT_EQ(piece->transform().position(), before);
    EXPECT_EQ(piece->GetComponent<Rigidbody>()->velocity(), velocity);
    engine.SetTimeScale(1.0f);
    // A single tick is enough to show that the fall goes on from the kept state.
    engine.RunTicks(1);
    EXPECT_LT(piece->transform().position().y, before.y);
}

TEST(PhysicsComponentsTest, TriggerStayTellsBothSidesTheOtherObjectEveryStep) {
    Engine engine;
    Floor();
    GameObject* popsicle = GameObject::Create("PopsicleBody");
    popsicle->SetTag("popsicle");
    popsicle->SetLayer(8);
    // The zone is 0.6 high and centred at 0.3, so it covers y from 0 to 0.6 and the piece comes to
    // rest inside it, at 0.05.
    popsicle->transform().SetPosition({0, 0.3f, 0});
    auto* zone = popsicle->AddComponent<BoxCollider>();
    zone->SetSize({1, 0.6f, 1});
    // As a trigger the zone reports contact without holding the piece up, which is why the piece
    // can reach the floor below.
    zone->SetTrigger(true);
    auto* zoneLog = popsicle->AddComponent<ContactLog>();
    GameObject* piece = Piece("Nut", {0, 1.5f, 0});
    auto* pieceLog = piece->AddComponent<ContactLog>();

    engine.RunSeconds(1.0f);
    ASSERT_FALSE(pieceLog->triggers.empty());
    EXPECT_EQ(pieceLog->triggers.front(), "PopsicleBody/popsicle/8");
    // The piece was given no tag or layer, so this also pins the defaults: Untagged and 0.
    EXPECT_EQ(zoneLog->triggers.front(), "Nut/Untagged/0");
    const std::size_t sofar = pieceLog->triggers.size();
    engine.RunTicks(30);  // resting, asleep, still reported
    // Exactly 30 more entries for 30 ticks: one report per tick, with none dropped and none
    // doubled.
    EXPECT_EQ(pieceLog->triggers.size(), sofar + 30);
    EXPECT_FALSE(pieceLog->collisions.empty());
    EXPECT_EQ(pieceLog->collisions.back(), "Floor");
}

TEST(PhysicsComponentsTest, KinematicToggleHoldsAndReleasesAPiece) {
    Engine engine;
    Floor();
    GameObject* piece = Piece("Nut", {0, 1, 0});
    auto* body = piece->GetComponent<Rigidbody>();
    body->SetKinematic(true);
    engine.RunTicks(30);
    // Being kinematic, the piece ignores gravity for the 30 ticks and keeps its starting height.
    EXPECT_FLOAT_EQ(piece->transform().position().y, 1.0f);
    piece->transform().SetPosition({0.5f, 0.8f, 0});  // tweened while kinematic
    engine.RunTicks(1);
    body->SetKinematic(false);
    // The velocity is set after the body is dynamic again. At 60 ticks a second, one tick at -1
    // lowers the piece by about 0.017, enough to fall below 0.8.
    body->SetVelocity({0, -1, 0});
    engine.RunTicks(1);
    EXPECT_LT(piece->transform().position().y, 0.8f);
    // Motion must start from the tweened place, not from where the body was first held, at x = 0.
    EXPECT_FLOAT_EQ(piece->transform().position().x, 0.5f);
}

TEST(PhysicsComponentsTest, APieceRidesOnAMovingKinematicTray) {
    Engine engine;
    GameObject* tray = GameObject::Create("Tray");
    tray->AddComponent<BoxCollider>()->SetSize({2, 0.1f, 2});
    tray->AddComponent<Rigidbody>()->SetKinematic(true);
    GameObject* piece = GameObject::Create("Wafer");
    piece->transform().SetPosition({0, 0.1f, 0});
    auto* wafer = piece->AddComponent<BoxCollider>();
    wafer->SetSize({0.1f, 0.02f, 0.1f});
    wafer->SetFriction(1.0f);
    piece->AddComponent<Rigidbody>();
    tray->GetComponent<BoxCollider>()->SetFriction(1.0f);
    // Lets the wafer drop from 0.1 and settle before the tray starts to move.
    engine.RunSeconds(0.5f);
    for (int i = 0; i < 60; ++i) {  // the tray slides 0.5 along x in 1 s
        tray->transform().SetPosition({0.5f * static_cast<float>(i + 1) / 60.0f, 0, 0});
        engine.RunTicks(1);
    }
    // The tray ends at 0.5; the margin of 0.1 leaves room for a little slip.
    EXPECT_GT(piece->transform().position().x, 0.4f) << "carried along by friction";
    // The tray's half height 0.05 plus the wafer's 0.01 gives 0.06.
    EXPECT_NEAR(piece->transform().position().y, 0.06f, 0.01f);
}

TEST(PhysicsComponentsTest, PiecesPouredIntoACupStayInIt) {
    Engine engine;
    Floor();
    GameObject* cup = GameObject::Create("Cup");
    // The cup is 0.8 across and 0.6 high, which gives the limits checked at the end: 0.4 from the
    // axis and 0.6 up.
    cup->AddComponent<CupCollider>()->Set(CupCollider::Form::Round, {0.8f, 0, 0.8f}, 0.6f, 0.05f);
    std::vector<GameObject*> pieces;
    for (int i = 0; i < 30; ++i) {
        GameObject* p = GameObject::Create("Piece");
        // Pieces start 0.1 apart in height, from 1.0 to 3.9, and close to the axis, so they arrive
        // one after another as a pour.
        p->transform().SetPosition({0.02f * (i % 5) - 0.04f, 1.0f + 0.1f * i, 0.02f * (i % 3)});
        // Angles computed from the index give varied but repeatable tilts: piece 7 gets 91 % 90 =
        // 1 and 203 % 90 = 23 degrees.
        p->transform().SetEulerAngles({float(i * 13 % 90), float(i * 29 % 90), 0});
        p->AddComponent<BoxCollider>()->SetSize({0.08f, 0.04f, 0.12f});
        p->AddComponent<Rigidbody>()->SetVelocity({0, -1, 0});
        pieces.push_back(p);
    }
    engine.RunSeconds(5.0f);
    for (GameObject* p : pieces) {
        const Vec3 at = p->transform().position();
        EXPECT_LT(glm::length(Vec2(at.x, at.z)), 0.4f);
        EXPECT_GT(at.y, 0.0f);
        EXPECT_LT(at.y, 0.6f);
    }
}

TEST(PhysicsComponentsTest, ScreenRayPicksTheBottleUnderThePointer) {
    Engine engine;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform().SetPosition({0, 1, -5});
    auto* camera = camGo->AddComponent<Camera>();
    const char* names[] = {"1(Clone)", "2(Clone)", "3(Clone)"};
    for (int i = 0; i < 3; ++i) {
        GameObject* bottle = GameObject::Create(names[i]);
        bottle->transform().SetPosition({-1.0f + i, 1, 0});
        auto* capsule = bottle->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.2f);
        capsule->SetHeight(0.8f);
    }
    for (int i = 0; i < 3; ++i) {
        // Going from world to screen and back to a ray must return to the same bottle. The point
        // lies on the bottle's axis, 0.2 above its centre, so it is inside the capsule.
        const Vec3 screen = camera->WorldToScreenPoint({-1.0f + i, 1.2f, 0});
        RaycastHit hit;
        ASSERT_TRUE(Physics::RaycastFromScreen(*camera, Vec2(screen), hit)) << i;
        EXPECT_EQ(hit.transform()->gameObject()->name(), names[i]);
    }
    RaycastHit miss;
    // Halfway between the bottles at -1 and 0, whose sides end at -0.8 and -0.2, so the ray passes
    // with 0.3 to spare on both sides.
    const Vec3 between = camera->WorldToScreenPoint({-0.5f, 1.0f, 0});
    EXPECT_FALSE(Physics::RaycastFromScreen(*camera, Vec2(between), miss));
}

TEST(PhysicsComponentsTest, RaycastAllGoesThroughTheCakeAndWhatHoldsIt) {
    Engine engine;
    GameObject* plate = GameObject::Create("Plate");
    plate->AddComponent<BoxCollider>()->SetSize({2, 0.1f, 2});
    GameObject* cake = GameObject::Create("SnapperBake");
    cake->transform().SetPosition({0, 0.3f, 0});
    // Only the length along X is stretched. The capsule lies along X, so its radius stays 0.2 and
    // its top is at 0.3 + 0.2 = 0.5.
    cake->transform().SetLocalScale({2, 1, 1});
    cake->AddComponent<CapsuleCollider>()->SetDirection(CapsuleCollider::X);
    cake->GetComponent<CapsuleCollider>()->SetRadius(0.2f);
    // As a child with no offset of its own, the filling sits at the cake's centre and moves with
    // it.
    GameObject* filling = GameObject::Create("Filling", &cake->transform());
    auto* core = filling->AddComponent<SphereCollider>();
    core->SetRadius(0.05f);
    core->SetTrigger(true);

    const Vec3 origin = cake->transform().position() + Vec3(0, 0.5f, 0);
    // The direction has length 10, yet the distance below is 0.3, from 0.8 down to 0.5: distances
    // are in world units, not multiples of the direction.
    const auto hits = Physics::RaycastAll(origin, Vec3(0, -10, 0), 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject()->name(), "SnapperBake");
    EXPECT_NEAR(hits[0].distance, 0.3f, 1e-4f);
    EXPECT_EQ(hits[1].collider->gameObject()->name(), "Filling");
    EXPECT_EQ(hits[2].collider->gameObject()->name(), "Plate");
    // A moved collider is seen by the next query in the same frame.
    cake->transform().SetPosition({5, 0.3f, 0});
    // No tick runs in between. The filling went along with its parent, so only the plate is left
    // under the origin.
    EXPECT_EQ(Physics::RaycastAll(origin, Vec3(0, -1, 0), 100.0f).size(), 1u);
}

TEST(PhysicsComponentsTest, ConvexMeshColliderAddedAtRunTimeLandsAndRemovingTheSupportDropsIt) {
    Engine engine;
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->transform().SetPosition({0, 1, 0});
    shelf->AddComponent<BoxCollider>()->SetSize({1, 0.1f, 1});
    Floor();
    // A topping made at run time from a mesh: a little wedge.
    Mesh wedge;
    // The base lies at local y = 0, so scaling by 2 widens it without shifting it, and the
    // object's origin ends up level with whatever it rests on.
    wedge.vertices = {{-0.05f, 0, -0.05f}, {0.05f, 0, -0.05f}, {-0.05f, 0, 0.05f}, {0.05f, 0, 0.05f}, {0, 0.06f, 0}};
    GameObject* piece = GameObject::Create("Wedge");
    piece->transform().SetPosition({0, 1.5f, 0});
    piece->transform().SetLocalScale({2, 2, 2});
    piece->AddComponent<MeshCollider>()->SetMesh(wedge);
    piece->AddComponent<Rigidbody>()->SetVelocity({0, -1, 0});
    engine.RunSeconds(2.0f);
    // The shelf's top is at 1 + 0.05.
    EXPECT_NEAR(piece->transform().position().y, 1.05f, 0.01f) << "rests on the shelf on its scaled base";

    // Only the collider goes, the shelf object stays. The piece has had two seconds to settle, so
    // losing its support must set it moving again.
    Destroy(shelf->GetComponent<BoxCollider>());
    engine.RunSeconds(2.0f);
    EXPECT_NEAR(piece->transform().position().y, 0.0f, 0.01f) << "falls to the floor once the shelf is gone";
}

TEST(PhysicsComponentsTest, ColliderBoundsFollowScaleAndPose) {
    Engine engine;
    GameObject* box = GameObject::Create("Box");
    box->transform().SetPosition({1, 2, 3});
    box->transform().SetLocalScale({2, 2, 2});
    box->AddComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});
    const Bounds b = box->GetComponent<BoxCollider>()->bounds();
    // The centre offset is scaled too: 1 + 0.5 * 2 = 2. The size is left at its default of 1, so
    // the half height is 0.5 * 2 = 1. No tick is needed before reading the bounds.
    EXPECT_NEAR(b.center.x, 2.0f, 1e-5f);
    EXPECT_NEAR(b.extents.y, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace df
