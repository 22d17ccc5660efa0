// The McFlurry line: what the shared steps hand over to the McFlurry (its machine and counters, its
// tastes instead of moulds, the soft-serve machine's lever in the pours, the topping shelf after them,
// the cup in front of the result camera) and the rows of its phases: the topping bottles and the
// stirring. The glass, spoon and serving are the level's (game/foods/GlassSpoon.cpp), shared with the cone.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidMaterial.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/data/G.h"
#include "game/foods/McEmitterSetting.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using P = GamePhase;

const Vec3 kTargetPicture(-308, 341, 0);
constexpr float kPourBuoyancy = -0.4f;
constexpr float kThinStreamAfter = 2.5f;  // seconds of a pour after which the stream narrows
constexpr float kThinStream = 0.01f;
constexpr float kSoftIceParticleRadius = 0.018f;
constexpr float kNozzleDrop = 1.0f;

void SetUp(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    gm.AddMcSeasoningCount = 50;
    gm.bottle = scene ? scene->mcEmitterMachine : nullptr;
    // The machine's nozzle stands high enough for the cone's spiral; over the McFlurry's cup it comes
    // down, so the stream is short and the machine's head stays in the picture.
    if (gm.bottle) gm.bottle->transform().SetPosition(gm.bottle->transform().position() - Vec3(0, kNozzleDrop, 0));
    gm.mcSeasonings.clear();
    gm.originMcFlurryScale = Vec3(0.75f, 0.5f, 0.75f);
    Store::Get().SetInt(G::GAME_CUI_SKILL, 0);
}

// No moulds: the target picture moves to the corner and the level's tastes show at the cup.
void OpenChoice(GameManager& gm) {
    if (gm.tapPanel && gm.tapPanel->targetFoodBg) gm.tapPanel->targetFoodBg->transform().SetLocalPosition(kTargetPicture);
    gm.ShowMcTaste();
}

FluidMaterial* SoftIce(GameManager& gm) {
    if (gm.variableMaterial) return gm.variableMaterial.get();
    return gm.curEmitter && gm.curEmitter->material ? gm.curEmitter->material.get() : nullptr;
}

// The lever of the chosen taste is the one that pours.
void Chosen(GameManager& gm, int colorType) {
    if (McEmitterSetting* machine = gm.McMachine()) machine->SetCurCaoKong(colorType);
}

// The soft ice falls slowly and heavily; the pour's emitter pours the machine's fluid.
void EmitterMade(GameManager& gm) {
    if (FluidSolver* solver = gm.os) {
        solver->parameters().gravity = Vec3(0, -6, 0);
        solver->parameters().damping = 0.99f;
        // Finer than the popsicle's juice: three tastes of soft ice fill the cup, not overflow it.
        solver->parameters().particleRadius = kSoftIceParticleRadius;
        solver->CommitParameters();
    }
    if (gm.curEmitter && gm.variableMaterial) gm.curEmitter->material = gm.variableMaterial;
}

void PourStart(GameManager& gm) {
    StopCoroutine(gm.mcCaozuoganCo);
    if (FluidMaterial* ice = SoftIce(gm)) {
        ice->settings().buoyancy = kPourBuoyancy;
        ice->Commit();
    }
}

// The lever goes down over the first second; the ice grows lighter as the pour goes on, and its stream
// narrows towards the end.
void Pouring(GameManager& gm) {
    if (McEmitterSetting* machine = gm.McMachine())
        machine->RotateCaokong(Vec3(100, 0, 0) * std::clamp(gm.emitterTimer, 0.0f, 1.0f));
    if (FluidMaterial* ice = SoftIce(gm)) {
        const float f = std::clamp(gm.pourTime / 3.5f, 0.0f, 1.0f);
        ice->settings().buoyancy = -1.5f + (-0.02f + 1.5f) * f;
        ice->Commit();
    }
    if (gm.pourTime > kThinStreamAfter && gm.curEmitter) gm.curEmitter->diskRadius = kThinStream;
}

void PourEnd(GameManager& gm) {
    McEmitterSetting* machine = gm.McMachine();
    if (!machine || !machine->GetCurCaoKao()) return;
    gm.mcCaozuoganCo = StartCoroutine(&gm, gm.ResetMcEmitterCaozuotai(machine->GetCurCaoKao()->eulerAngles()));
}

// The machine slides away and the topping shelf slides in.
void AfterPour(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    if (gm.mainCamera) {
        Transform& cam = gm.mainCamera->transform();
        DOMove(cam, Vec3(0, 12.85f, 5.3f), 0.8f);
        DORotate(cam, Vec3(41.9f, 180, 0), 0.8f);
        gm.mainCamera->fieldOfView = 20;
    }
    if (scene && scene->mcFlurryShelf) {
        Transform& shelf = scene->mcFlurryShelf->transform();
        shelf.SetPosition(shelf.position() + Vec3(0, 0, 1));
        scene->mcFlurryShelf->SetActive(true);
        DOMoveZ(shelf, -1, 0.8f).SetRelative();
    }
    gm.CreateMcFlurrySeasoning();
    if (scene && scene->mcEmitterMachine) {
        Handle<GameManager> self(&gm);
        Handle<GameObject> machine(scene->mcEmitterMachine);
        DOMoveX(scene->mcEmitterMachine->transform(), -3, 0.8f).SetRelative().OnComplete([self, machine] {
            if (!self || !machine) return;
            // The soft ice already poured stays in the cup: its emitters leave the machine.
            if (self->EmitterOutlet) self->EmitterOutlet->transform().SetParent(nullptr, true);
            machine->SetActive(false);
        });
    }
}

// The result camera looks at the cup where the guest holds it.
void ShowResult(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    if (!gm.foodCamera || !scene || !scene->mcCup) return;
    Transform& cam = gm.foodCamera->transform();
    const Vec3 cup = scene->mcCup->transform().position();
    cam.SetParent(nullptr, true);
    // The cup's origin is its inner floor: the middle of the McFlurry stands a little above it.
    cam.SetPosition(cup + Vec3(0, 0.58f, 1.3f));
    cam.SetEulerAngles(Vec3(20, 180, 0));
}

const PhaseRow kToppingRow = {
    .phase = P::AddMcSeasoning,
    .start = {"RayToSelectSeasoningBottle",
              [](GameManager& gm) {
                  if (gm.tapPanel && gm.tapPanel->chooseAnyDipBg)
                      gm.tapPanel->chooseAnyDipBg->gameObject()->SetActive(false);
                  // Only the McFlurry locks its bottle once it pours; the cone swaps at any time.
                  if (!gm.isCanNotSelectNextBottle) gm.RayToSelectSeasoningBottle();
              }},
    .move = {"AddMcSeasoning", [](GameManager& gm) { gm.AddMcSeasoning(); }},
    .end = {"AddMcSeasoningUp", [](GameManager& gm) { gm.AddMcSeasoningUp(); }}};

const PhaseRow kRows[] = {
    kToppingRow,
    {.phase = P::McShaking,
     .start = {"McShakingStart", [](GameManager& gm) { gm.McShakingStart(); }},
     .move = {"CameraShake", [](GameManager& gm) { gm.CameraShake(); }},
     .end = {"McShakingUp", [](GameManager& gm) { gm.McShakingUp(); }}},
};

const PhaseTransition kTransitions[] = {
    {P::Waiting, P::AddMcSeasoning},    // the next button after the last pour
    {P::PourWater, P::AddMcSeasoning},  // ... pressed while the finger pours
    {P::AddMcSeasoning, P::Waiting},    // the shake button, or the 50th pour event
    {P::Waiting, P::McShaking},         // the cup is in the churn machine
    {P::McShaking, P::McChooseGlass},   // three seconds of stirring
};

}  // namespace

const PhaseRow& McToppingRow() {
    return kToppingRow;
}

const FoodLine& McFlurryLine() {
    static const FoodLine line{
        .food = TargetFood::McFlurry,
        .setUp = SetUp,
        .openChoice = OpenChoice,
        .pour = {.chosen = Chosen, .emitterMade = EmitterMade, .start = PourStart, .pouring = Pouring,
                 .end = PourEnd},
        .afterPour = AfterPour,
        .showResult = ShowResult,
        .rows = kRows,
        .transitions = kTransitions,
    };
    return line;
}

}  // namespace df
