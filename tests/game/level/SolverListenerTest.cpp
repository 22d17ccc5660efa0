#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/store/MemoryStore.h"
#include "game/level/GameManager.h"

namespace df {
namespace {

// The level controller listens to the scene's fluid solver while it is enabled.
class GameManagerSolverListener : public ::testing::Test {
  protected:
    void SetUp() override {
        Store::Install(std::make_unique<MemoryStore>());
        Resources::AddText("data/game_data", "{}");
        solver = GameObject::Create("FluidSolver")->AddComponent<FluidSolver>();
        gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
        // The scene builder sets the solver after creation; the next enable subscribes.
        gm->SetEnabled(false);
        gm->os = solver;
        gm->SetEnabled(true);
    }
    void TearDown() override { Resources::Clear(); }
    Engine engine;
    FluidSolver* solver = nullptr;
    GameManager* gm = nullptr;
};

TEST_F(GameManagerSolverListener, EnablingSubscribesOnceAndDisablingUnsubscribes) {
    EXPECT_EQ(solver->listenerCount(), 1);
    gm->SetEnabled(false);
    EXPECT_EQ(solver->listenerCount(), 0);
    gm->SetEnabled(true);
    gm->SetEnabled(true);
    EXPECT_EQ(solver->listenerCount(), 1);
}

// When a scene ends its objects go in an order of their own, so the solver may be gone before the
// controller is disabled: the controller must not reach into it then (the asan preset reports the
// freed read this guards against).
TEST_F(GameManagerSolverListener, TheSolverGoingFirstLeavesTheControllerSafe) {
    DestroyImmediate(solver->gameObject());
    gm->SetEnabled(false);
    // A new solver of the next scene is listened to afresh.
    auto* next = GameObject::Create("FluidSolver")->AddComponent<FluidSolver>();
    gm->os = next;
    gm->SetEnabled(true);
    EXPECT_EQ(next->listenerCount(), 1);
}

}  // namespace
}  // namespace df
