// The taiyaki line: what the shared steps hand over to the taiyaki. It bakes in the level's Freezing
// phase, so it brings no rows of its own; its steps are in game/foods/SnapperBake.cpp and the bake
// mould's trips in game/world/BakeMould.cpp.

#include "engine/core/GameObject.h"
#include "game/foods/SnapperBakeRules.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/world/CooktopSetting.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

// What the pours fill is a fish-shaped pit, not a popsicle's cavity: each pour brings what a layer of
// it holds (the batter, the filling over it, the batter again), so that nothing overflows.
constexpr int kBatterParticles = 50, kFillingParticles = 30;

// The jug pours, and the cooktop's bar shows the zones of the level's bake limits.
void SetUp(GameManager& gm) {
    gm.bottle = gm.jiangLiaoGuanSnapper;
    gm.EmitterNums = {kBatterParticles, kFillingParticles, kBatterParticles,
                      kBatterParticles, kBatterParticles, kBatterParticles};
    GameScene* scene = GameScene::instance;
    if (CooktopSetting* cooktop = scene ? scene->GetCooktop() : nullptr)
        cooktop->InitBakeProgressTexture(SnapperBakeRules::BakeLimitId(gm.levelData));
}

// The taiyaki has no toppings: the mould closes.
void AfterPour(GameManager& gm) {
    gm.CloseMould();
}

// The bake counts: the mould settles, the fire dies down and the cake is made.
void Release(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    if (scene && scene->mouldController) scene->mouldController->SnapperBakeFinish();
    gm.SnapperBakeFireDown();
    if (scene) scene->IncreaseFire(false);
    gm.CreateSnapperBake();
}

void Lift(GameManager& gm) {
    gm.SnapperBakeFireDown();
}

// The halves on the result camera's layer, the plate level.
void ShowResult(GameManager& gm) {
    for (GameObject* half : {gm.curSnapperHead.get(), gm.curSnapperTail.get()}) {
        if (!half) continue;
        const int layer = Layers::NameToLayer("targetSnapperBake2");
        if (layer >= 0) half->SetLayer(layer);
        GameManager::FindAllSubObjectToChangeLayer(half->transform(), "targetSnapperBake2");
    }
    GameScene* scene = GameScene::instance;
    if (scene && scene->bottomPad) scene->bottomPad->transform().SetEulerAngles(Vec3(0));
}

}  // namespace

const FoodLine& TaiyakiLine() {
    static const FoodLine line{
        .food = TargetFood::SnapperBake,
        .setUp = SetUp,
        .afterPour = AfterPour,
        .release = Release,
        .lift = Lift,
        .showResult = ShowResult,
    };
    return line;
}

}  // namespace df
