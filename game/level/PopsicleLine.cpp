// The popsicle line: what the shared steps hand over to the popsicle, and the rows of its phases
// (the toppings, whose steps are in game/foods/Seasoning.cpp, and the dip, in game/foods/CuiPi.cpp).

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/data/G.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/PopsicleSetting.h"
#include "game/world/GameScene.h"
#include "game/world/Guest.h"

namespace df {

namespace {

using P = GamePhase;

void SetUp(GameManager& gm) {
    auto& store = Store::Get();
    gm.bottle = gm.jiangLiaoGuanPopsicle;
    gm.InitEmitter();
    store.SetInt(G::GAME_SAUCE_TOUCH, 0);
    gm.seasonings.clear();
    store.SetFloat(G::GAME_SAUCE_HEIGHT, 1000.0f);
    store.SetFloat(G::GAME_CUR_CUIPI_SCORE, 0.0f);
    gm.AddSeasoningCount = 70;
    gm.CuiPiCurveInit();
}

// Toppings when the level record chosen with the mould names one and the mould is the level's own;
// otherwise the mould closes at once.
void AfterPour(GameManager& gm) {
    auto& store = Store::Get();
    const int recordId = store.GetInt(G::GAME_CUR_LEVEL_DATA, 1);
    const LevelData* record = G::dc.gd ? G::dc.gd->levelDatasDict.Get(recordId) : nullptr;
    const int chosenMould = store.GetInt(G::GAME_MODEL_CUR_ID, 0);
    const bool otherMould = chosenMould != 0 && chosenMould != gm.levelData.modelId;
    if (!record) {
        // The level goes on without toppings rather than stopping at the next button.
        Log::Error("no popsicle level record ", recordId, " (GameCurLevelData); the toppings are skipped");
    }
    if (record && record->materialType != 0 && !otherMould) {
        gm.SlideInSeasoningTray();
    } else {
        gm.CloseMould();
    }
}

// The popsicle is painted and wears its toppings, and the mould opens.
void Release(GameManager& gm) {
    gm.CreateTexture();
    gm.CreateSeasoningOverlay();
    Invoke(&gm, "FogFxAppear", 0.2f, [&gm] { gm.FogFxAppear(); });
    KillTweens(G::TWEEN_MOULD_SHAKE_POSITION);
    KillTweens(G::TWEEN_MOULD_SHAKE_ROTATE);
    gm.FinishOpenMould();
}

// The popsicle's own origin goes to the guest's hand.
void HandOver(GameManager& gm) {
    if (!gm.curGuest || !gm.curGuest->targetFoodPos) return;
    Transform& holder = *GameScene::instance->popsiclePos;
    holder.SetParent(gm.curGuest->targetFoodPos, true);
    const Vec3 inner = gm.popsicle ? gm.popsicle->transform().localPosition() : Vec3(0);
    holder.SetLocalEulerAngles(Vec3(0));
    // The holder keeps its world size under the scaled guest, so the offset is in its own scale.
    holder.SetLocalPosition(-(holder.localScale() * inner));
}

// The popsicle goes to the result camera's layer at its result size, the camera at its stick.
void ShowResult(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    GameManager::FindAllSubObjectToChangeLayer(*scene->popsiclePos, "targetPopsicle2");
    float r = 0;
    const int modelId = Store::Get().GetInt(G::GAME_MODEL_CUR_ID, 0);
    if (ModelBase* const* model = G::dc.gd->foodModelsDict.Find({TargetFood::Popsicle, modelId})) {
        r = (*model)->resultScale;
    }
    if (r == 0) r = 1;
    scene->popsiclePos->SetLocalScale(Vec3(1));
    if (!gm.popsicle) return;
    gm.popsicle->transform().SetLocalScale(Vec3(r));
    if (gm.popsicle->cameraPos) {
        Transform& cam = gm.foodCamera->transform();
        cam.SetParent(gm.popsicle->cameraPos, true);
        cam.SetLocalEulerAngles(Vec3(0));
        const float depth = gm.modelController ? gm.modelController->stickDepth : 0.0f;
        cam.SetLocalPosition(Vec3(0, depth - 0.98f, 0));
    }
}

const PhaseRow kRows[] = {
    {.phase = P::AddSeasoning,
     .start = {"AddSeasoningStart", [](GameManager& gm) { gm.AddSeasoningStart(); }},
     .move = {"AddSeasoningDone", [](GameManager& gm) { gm.AddSeasoningDone(); }},
     .end = {"AddSeasoningUp", [](GameManager& gm) { gm.AddSeasoningUp(); }}},
    {.phase = P::AddCuiPi,
     .poll = TouchPoll::AcceptInterface,
     .start = {"AddCuiPiStart", [](GameManager& gm) { gm.AddCuiPiStart(); }},
     .move = {"AddCuiPi",
              [](GameManager& gm) {
                  gm.isCuiPiMovingDown = true;
                  gm.AddCuiPi();
              }},
     .end = {"AddCuiPiUp",
             [](GameManager& gm) {
                 gm.isCuiPiMovingDown = false;
                 gm.AddCuiPiUp();
             }}},
};

const PhaseTransition kTransitions[] = {
    {P::Waiting, P::AddSeasoning},      // the topping tray has slid in
    {P::PourWater, P::AddSeasoning},    // ... after a next button pressed while the finger pours
    {P::AddSeasoning, P::Waiting},      // the count is reached, or a topping button slides the tray anew
    {P::AddSeasoning, P::CloseMould},   // the next button
    {P::FinishOpenMould, P::AddCuiPi},  // the opened popsicle has reached the dip
    {P::AddCuiPi, P::Waiting},          // the coat reached the line, or the done button
};

}  // namespace

const FoodLine& PopsicleLine() {
    static const FoodLine line{
        .food = TargetFood::Popsicle,
        .setUp = SetUp,
        .afterPour = AfterPour,
        .release = Release,
        .handOver = HandOver,
        .showResult = ShowResult,
        .rows = kRows,
        .transitions = kTransitions,
    };
    return line;
}

}  // namespace df
