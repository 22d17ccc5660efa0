/*
 * Runs the fluid components inside a whole engine: an emitter under an outlet pours through a
 * solver into a cup, and listeners and renderers read the result. An emitter becomes an actor of
 * the solver once its object is shown, and the engine's ticks then step the simulation. The engine
 * must be constructed before the scene, because the scene's objects are created without being
 * handed one. Colliders reach the fluid only through a FluidCollider component next to the physics
 * shape.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CupCollider.h"

namespace df {
namespace {

// Plain pointers into the engine's objects; nothing here is owned, so a Scene is of use only while
// its engine lives.
struct Scene {
    FluidSolver* solver = nullptr;
    GameObject* cup = nullptr;
    GameObject* outlet = nullptr;
};

// The cup is 0.5 wide and 0.5 deep with its floor at y = 0, so the outlet at 0.8 sits 0.3 above
// the rim. Turning the outlet 90 degrees about X points its +Z, the pouring direction, down.
Scene MakeScene() {
    Scene s;
    s.solver = GameObject::Create("Solver")->AddComponent<FluidSolver>();
    s.cup = GameObject::Create("Cup");
    s.cup->AddComponent<CupCollider>()->Set(CupCollider::Form::Round, {0.5f, 0, 0.5f}, 0.5f, 0.05f);
    s.cup->AddComponent<FluidCollider>();
    s.outlet = GameObject::Create("EmitterOutlet");
    s.outlet->transform().SetPosition({0, 0.8f, 0});
    s.outlet->transform().SetEulerAngles({90, 0, 0});  // forward points down
    return s;
}

// An emitter made the way the pour makes one: inactive under the outlet, attached, then shown.
FluidEmitter* MakeEmitter(Scene& s, int count, float speed) {
    GameObject* go = GameObject::Create("Emitter(Clone)", &s.outlet->transform());
    // Hidden before any component is added, so that count, radius, speed and solver are all set by
    // the time the emitter first becomes active. The caller shows it when the pour should start.
    go->SetActive(false);
    auto* emitter = go->AddComponent<FluidEmitter>();
    go->AddComponent<FluidParticleRenderer>();
    emitter->particleCount = count;
    emitter->diskRadius = 0.05f;
    emitter->speed = speed;
    emitter->SetSolver(s.solver);
    return emitter;
}

TEST(FluidComponentsTest, InactiveEmitterPoursNothingUntilShown) {
    Engine engine;
    Scene s = MakeScene();
    FluidEmitter* emitter = MakeEmitter(s, 100, 2.0f);
    engine.RunSeconds(0.5f);
    EXPECT_TRUE(s.solver->actors().empty());
    emitter->gameObject()->SetActive(true);
    engine.RunSeconds(0.5f);
    ASSERT_EQ(s.solver->actors().size(), 1u);
    EXPECT_GT(emitter->emittedCount(), 0);
    std::vector<Vec4> drawn;
    emitter->GetComponent<FluidParticleRenderer>()->CollectParticles(drawn);
    // The renderer gathers one entry for each particle emitted so far, not for the full capacity
    // of 100.
    EXPECT_EQ(static_cast<int>(drawn.size()), emitter->emittedCount());
}

TEST(FluidComponentsTest, TimeScaleZeroFreezesTheFluid) {
    Engine engine;
    Scene s = MakeScene();
    FluidEmitter* emitter = MakeEmitter(s, 300, 2.0f);
    emitter->gameObject()->SetActive(true);
    engine.RunSeconds(0.3f);
    const int emitted = emitter->emittedCount();
    std::vector<Vec3> before;
    for (int p : emitter->particleIndices()) before.push_back(s.solver->simulation().Position(p));
    engine.SetTimeScale(0.0f);
    engine.RunSeconds(1.0f);
    // One second passes with the time scale at zero. The count and the exact positions must stay
    // the same, so no step, not even a tiny one, may have run.
    EXPECT_EQ(emitter->emittedCount(), emitted);
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(s.solver->simulation().Position(emitter->particleIndices()[i]), before[i]);
    engine.SetTimeScale(1.0f);
    engine.RunTicks(3);
    EXPECT_GT(emitter->emittedCount(), emitted);
    EXPECT_NE(s.solver->simulation().Position(emitter->particleIndices()[0]), before[0]);
}

TEST(FluidComponentsTest, ActorsComeInCreationOrderAndLeaveWithTheirObject) {
    Engine engine;
    Scene s = MakeScene();
    // Speed 0 is enough here: an emitter joins the solver's list when it is shown, whether or not
    // it pours.
    FluidEmitter* batter = MakeEmitter(s, 50, 0.0f);
    FluidEmitter* filling = MakeEmitter(s, 50, 0.0f);
    batter->gameObject()->SetActive(true);
    filling->gameObject()->SetActive(true);
    ASSERT_EQ(s.solver->actors().size(), 2u);
    EXPECT_EQ(s.solver->ActorEmitter(0), batter);
    EXPECT_EQ(s.solver->ActorEmitter(1), filling);
    EXPECT_EQ(filling->actorIndex(), 1);
    Destroy(batter->gameObject());
    engine.RunTicks(1);
    ASSERT_EQ(s.solver->actors().size(), 1u);
    // Filling moves from index 1 to 0 once batter is gone. An actor index is a place in the list
    // and not a lasting identity.
    EXPECT_EQ(s.solver->ActorEmitter(0), filling);
}

TEST(FluidComponentsTest, ContactListenerSeesTheTaggedBodyThroughTheColliderTable) {
    Engine engine;
    Scene s = MakeScene();
    GameObject* body = GameObject::Create("PopsicleBody");
    body->transform().SetPosition({0, 0.3f, 0});
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.08f);
    capsule->SetHeight(0.4f);
    FluidEmitter* emitter = MakeEmitter(s, 200, 2.0f);
    emitter->gameObject()->SetActive(true);

    int touches = 0, calls = 0;
    // A contact names its collider by number, and the solver turns that number into the owning
    // component, which may be null. Contacts are reported before the surfaces meet, so the 0.01
    // limit keeps only real touches.
    const int listener = s.solver->AddContactListener([&](FluidSolver& solver, const std::vector<FluidContact>& contacts) {
        ++calls;
        for (const auto& c : contacts) {
            FluidCollider* owner = solver.ColliderOwner(c.collider);
            if (c.distance < 0.01f && owner && owner->gameObject()->CompareTag("test")) ++touches;
        }
    });
    engine.RunSeconds(0.5f);
    EXPECT_EQ(calls, 30) << "once per solver step";
    EXPECT_EQ(touches, 0) << "no fluid collider on the body yet";

    body->SetTag("test");
    body->AddComponent<FluidCollider>();
    engine.RunSeconds(0.5f);
    EXPECT_GT(touches, 0);

    // Only the fluid component goes; the body, its tag and its capsule stay.
    Destroy(body->GetComponent<FluidCollider>());
    // The destroy is deferred, so one tick has to pass before the count is reset. Otherwise
    // touches from that tick could be counted as new ones.
    engine.RunTicks(1);
    touches = 0;
    engine.RunSeconds(0.5f);
    EXPECT_EQ(touches, 0) << "a removed fluid collider is no longer met";

    s.solver->RemoveContactListener(listener);
    engine.RunSeconds(0.2f);
    // Steps while listening: 0.5 s is 30 calls, three times over, plus the single tick after the
    // destroy. The 12 ticks after the listener was removed add none.
    EXPECT_EQ(calls, 30 + 30 + 1 + 30);
}

TEST(FluidComponentsTest, PourIntoTheCupStaysThereAndEmitterFollowsItsParent) {
    Engine engine;
    Scene s = MakeScene();
    FluidEmitter* emitter = MakeEmitter(s, 280, 2.0f);
    emitter->gameObject()->SetActive(true);
    // The outlet is moved after the emitter was shown but before the first tick, so the pour must
    // pick up the parent's position as it steps.
    s.outlet->transform().SetPosition({0.1f, 0.8f, 0});
    engine.RunSeconds(4.0f);
    int inside = 0;
    for (int p : emitter->particleIndices()) {
        const Vec3 at = s.solver->simulation().Position(p);
        // The cup's inner space: within 0.25 of the axis, above the floor and below the rim at
        // 0.5.
        inside += (glm::length(Vec2(at.x, at.z)) < 0.25f && at.y > 0.0f && at.y < 0.5f) ? 1 : 0;
    }
    EXPECT_EQ(emitter->emittedCount(), 280);
    // Whole-number form of 99 percent, which asks for at least 278 of the 280 particles.
    EXPECT_GE(inside * 100, 280 * 99);
    // The outlet moved before the pour began: particles left from there.
    const FluidActor& actor = s.solver->actors()[0];
    EXPECT_FLOAT_EQ(actor.pose.position.x, 0.1f);
}

TEST(FluidComponentsTest, SolverParametersWaitForCommit) {
    Engine engine;
    Scene s = MakeScene();
    // parameters() hands out a working copy. The simulation goes on with its committed values
    // until CommitParameters carries the edit over.
    s.solver->parameters().gravity = {0, -6, 0};
    EXPECT_FLOAT_EQ(s.solver->simulation().committedSettings().gravity.y, -9.81f);
    s.solver->CommitParameters();
    EXPECT_FLOAT_EQ(s.solver->simulation().committedSettings().gravity.y, -6.0f);
}

}  // namespace
}  // namespace df
