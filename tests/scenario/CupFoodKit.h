#pragma once
// A cup food's level (a McFlurry, a cone) played on by the test's own finger: pressed and lifted
// through the engine's input as the window's mouse is, on the screen points of the scene's objects,
// the topping bottles among them.

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/level/GameManager.h"
#include "tests/scenario/ScenarioKit.h"

namespace df::testing {

class CupFoodScenarioTest : public ScenarioTest {
  protected:
    static GameManager& gm() { return *GameManager::instance; }
    Vec2 ScreenOf(const Vec3& world) const {
        const Vec3 s = gm().mainCamera->WorldToScreenPoint(world);
        return Vec2(s.x, s.y);
    }
    void Down(Vec2 at) {
        finger = at;
        session->engine().input().Push({PointerEventKind::MouseMove, at, 0});
        session->engine().input().Push({PointerEventKind::MouseDown, at, 0});
        session->Tick();
    }
    void Up() {
        session->engine().input().Push({PointerEventKind::MouseUp, finger, 0});
        session->Tick();
    }
    GameObject* Bottle(int i) const { return gm().curSeasoningBottles[i].get(); }
    void TouchBottle(int i) {
        Down(ScreenOf(Bottle(i)->transform().position()));
        Up();
    }

    Vec2 finger{0};
};

}  // namespace df::testing
