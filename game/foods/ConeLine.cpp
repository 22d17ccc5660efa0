// The cone line: soft ice piped from the machine onto the cone as a rising spiral. The player holds to
// squeeze; each taste chosen colours the next stretch of the tube, and the spiral is full after the
// level's section times of flow in all. Then the machine moves away and the glass choice follows.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/foods/McCupSetting.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/SpiralCream.h"
#include "game/foods/VoskCurvedLine3D.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptics.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

using P = GamePhase;

// The tube's end: open while ice flows, closed to a tip otherwise.
constexpr float kClosedCap = 0.32f;
// A section that ends this close to its upper limit goes on to the glass instead of another taste.
constexpr float kSectionSlack = 0.1f;
constexpr float kRainbowSeconds = 0.6f;
constexpr float kMachineAway = -3.0f;
constexpr float kLeverPull = 100.0f;  // degrees about x at a full pull
// The glass choice looks at the whole cone, its cream and the holder to come, above the glass buttons.
const Vec3 kGlassCamera(0, 11.25f, 4.8f);

void Show(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

bool IsRewardLevel() {
    return RewardLevelManage::_instance && RewardLevelManage::_instance->isRewardLevel;
}

bool FingerDown(const GameManager& gm) {
    return gm.userInput && gm.userInput->IsTouching();
}

void HidePrompt(GameManager& gm) {
    if (gm.tapPanel) Show(gm.tapPanel->HoldToOpen, false);
}

void ShowPrompt(GameManager& gm) {
    if (gm.tapPanel) Show(gm.tapPanel->HoldToOpen, true);
}

VoskCurvedLine3D* Tube(const McEmitterSetting* machine) {
    return machine && machine->spiralCream ? machine->spiralCream->GetCurvedLine() : nullptr;
}

// The lever goes back from where it stands; a return already running gives way to the new one.
void ReturnLever(GameManager& gm, McEmitterSetting& machine) {
    if (!machine.GetCurCaoKao()) return;
    StopCoroutine(gm.mcCaozuoganCo);
    gm.mcCaozuoganCo = StartCoroutine(&gm, gm.ResetMcEmitterCaozuotai(machine.GetCurCaoKao()->eulerAngles()));
}

// The taste button selects its lever of the machine, the one that is pulled while the ice flows.
void Chosen(GameManager& gm, int colorType) {
    if (McEmitterSetting* machine = gm.ConeMachine()) machine->SetCurCaoKong(colorType);
}

const bool kMethodsRegistered = [] {
    Methods::Register("MakeIceCreamEnd_", &GameManager::MakeIceCreamEnd_);
    Methods::Register("SetIsFirstMakeCreamStatusTrue", &GameManager::SetIsFirstMakeCreamStatusTrue);
    return true;
}();

void SetUp(GameManager& gm) {
    (void)kMethodsRegistered;
    GameScene* scene = GameScene::instance;
    gm.bottle = scene ? scene->mcEmitterMachine : nullptr;
    gm.mcSeasonings.clear();
    gm.AddMcSeasoningCount = 50;
    gm.AddWaterMaxTime = gm.levelData.curveMaxTime;
    auto& store = Store::Get();
    // The cone has no mould to get wrong.
    store.SetInt(G::GAME_RESULT_MODEL, 1);
    store.SetInt(G::GAME_CUI_SKILL, 0);
}

// The end of the spiral: the machine moves away and the cone goes on to the glass choice.
void AfterPour(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    if (!scene || !scene->mcEmitterMachine) {
        Log::Error("the level scene has no soft-serve machine; the cone cannot go on");
        return;
    }
    Transform& machine = scene->mcEmitterMachine->transform();
    DOMoveX(machine, machine.position().x + kMachineAway, gm.duration).OnComplete([&gm] {
        GameScene* s = GameScene::instance;
        gm.EnterPhase(P::McChooseGlass);
        if (gm.cupSetting) gm.cupSetting->HideXueGaoJia();
        if (s && s->coneIceCreamGo && s->coneIceCreamContainer)
            s->coneIceCreamGo->transform().SetParent(&s->coneIceCreamContainer->transform(), true);
        if (s) Show(s->mcEmitterMachine, false);
        if (gm.cupSetting) gm.cupSetting->PlayShowFx();
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->upgrade);
        if (gm.mainCamera) {
            DOMove(gm.mainCamera->transform(), kGlassCamera, 0.5f);
            DORotate(gm.mainCamera->transform(), Vec3(29.8f, 180, 0), 0.5f);
            gm.mainCamera->fieldOfView = 20;
        }
        // The glass row; choosing a glass, the spoon and the serving are the steps the McFlurry shares.
        if (gm.tapPanel) {
            gm.tapPanel->InitGlassUI();
            Show(gm.tapPanel->GlassButtons, true);
            if (Text* tips = gm.tapPanel->glassTips; tips && tips->transform().parent())
                tips->transform().parent()->gameObject()->SetActive(true);
        }
    });
}

// The result camera looks at the cone where the guest holds it: the container's origin is the foot of
// the stand, the cone and its cream stand from 0.3 to about 1.2 above it.
void ShowResult(GameManager& gm) {
    GameScene* scene = GameScene::instance;
    if (!gm.foodCamera || !scene || !scene->coneIceCreamContainer) return;
    Transform& cam = gm.foodCamera->transform();
    const Vec3 cone = scene->coneIceCreamContainer->transform().position();
    cam.SetParent(nullptr, true);
    cam.SetPosition(cone + Vec3(0, 1.14f, 0.85f));
    cam.SetEulerAngles(Vec3(20, 180, 0));
}

const PhaseRow kPipingRow = {
    .phase = P::MakeCurveConeIceCream,
    .poll = TouchPoll::AcceptInterface,
    .start = {"MakeIceCreamStart", [](GameManager& gm) { gm.MakeIceCreamStart(); }},
    .move = {"MakeIceCream", [](GameManager& gm) { gm.MakeIceCream(); }},
    .end = {"MakeIceCreamEnd", [](GameManager& gm) { gm.MakeIceCreamEnd(false); }},
    .afterPoll = {"MakeIceCream_", [](GameManager& gm) { gm.MakeIceCream_(); }}};

// Made on first use: the topping row is the McFlurry line's, defined in another file.
std::span<const PhaseRow> Rows() {
    static const PhaseRow rows[] = {kPipingRow, McToppingRow()};
    return rows;
}

const PhaseTransition kTransitions[] = {
    {P::Waiting, P::MakeCurveConeIceCream},        // a taste chosen: piping
    {P::MakeCurveConeIceCream, P::Waiting},        // a section ends
    {P::Waiting, P::McChooseGlass},                // the machine has moved away
    {P::MakeCurveConeIceCream, P::McChooseGlass},  // ... while the phase had not yet been left
    {P::Waiting, P::AddMcSeasoning},               // the spoon is placed on a level with toppings
    {P::AddMcSeasoning, P::Waiting},               // the shake button, or the 50th pour event
};

}  // namespace

McEmitterSetting* GameManager::ConeMachine() const {
    GameScene* scene = GameScene::instance;
    return scene && scene->mcEmitterMachine ? scene->mcEmitterMachine->GetComponent<McEmitterSetting>() : nullptr;
}

void GameManager::MakeIceCreamStart() {
    McEmitterSetting* machine = ConeMachine();
    if (!machine) return;
    HidePrompt(*this);
    if (IsRewardLevel()) Show(goldCoinShowerFx, true);
    ClickCoinFxShow();
    if (isFollowEndPosition) {
        if (machine->IsDropping()) return;
        HidePrompt(*this);
        if (pourTime <= AddWaterMaxTime) isFirstPourWater = true;
        StopCoroutine(mcCaozuoganCo);
        if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(AudioEffectGroup::Squeeze);
        machine->DispenserGetReady(false);
        machine->StartDispense();
        if (machine->waterDropsFx) machine->waterDropsFx->SetActive(true);
        machine->FollowEndPosition();
        StopCoroutine(capLengthCoAdd);
        capLengthCoSubtract = StartCoroutine(machine, machine->SetValueLerp(kClosedCap, 0.0f, false));
        capLengthCoSubtractStarted = true;
    } else if (!isFirstMoveToEndPosition) {
        // The first touch only brings the machine over the cream.
        isFirstMoveToEndPosition = true;
        machine->DispenserGetReady(true, [this] { SetIsFirstMakeCreamStatusTrue(); });
    }
}

void GameManager::MakeIceCream() {
    timer += Time::deltaTime();
    if (timer > duration) {
        Haptics::Feedback(0.5f);
        timer = 0;
    }
    // A finger kept down after the machine has arrived starts the first squeeze.
    if (!capLengthCoSubtractStarted) MakeIceCreamStart();
}

void GameManager::MakeIceCream_() {
    McEmitterSetting* machine = ConeMachine();
    VoskCurvedLine3D* tube = Tube(machine);
    if (!tube) return;
    // Only while the stream flows: its end at the cream, its start still at the nozzle.
    if (!(machine->IsReachedEndIndex() && !machine->IsReachedStartIndex())) return;
    const float dt = Time::deltaTime();
    emitterTimer += dt;
    pourTime += dt;
    specialConeCreamTimer += dt;
    machine->FollowCream();
    const auto index = static_cast<std::size_t>(std::max(curEmitterIndex, 0));
    const float T = index < EmitterTimes.size() ? EmitterTimes[index] : 0.0f;
    if (tapPanel && T > 0) tapPanel->SettingTastTipFillValue(pourTime / (T * 100.0f / 85.0f));
    // A full pull after a second of flow.
    machine->RotateCaokong(Vec3(kLeverPull, 0, 0) * std::clamp(emitterTimer, 0.0f, 1.0f));
    machine->FollowEndPosition();
    if (machine->IsEndCream()) {
        MakeIceCreamEnd(true);
        return;
    }
    if (specialConeCreamTimer > kRainbowSeconds && levelData.isSpecialCone == 1 && correctWaterCount > 0) {
        if (GameScene::instance) GameScene::instance->ChangeConeColor();
        specialConeCreamTimer = 0;
    }
    const float M = AddWaterMaxTime;
    if (M > T && pourTime > M) {
        // Past the section's upper limit: the flow is cut off.
        machine->StopDispense();
        StopCoroutine(capLengthCoSubtract);
        capLengthCoAdd = StartCoroutine(machine, machine->SetValueLerp(0.0f, kClosedCap, true));
        ReturnLever(*this, *machine);
        if (tapPanel) tapPanel->TasteTipsGroupShow(false);
        EnterCloseMould(false);
        CreatPictureByValue();
        if (!isFirstChooseWater) ++curEmitterIndex;
    } else if (M > T) {
        if (pourTime > T) {
            if (isCanNextWater) return;
            if (!emitterPosXZ.empty()) {
                isCanNextWater = true;
                emitterPosXZ.erase(emitterPosXZ.begin());
            }
            if (tapPanel && emitterPosXZ.empty() && (gp == P::PourWater || gp == P::MakeCurveConeIceCream))
                tapPanel->toAddSeasoning(true);
            if (!FingerDown(*this)) MakeIceCreamEnd(false);
            HidePrompt(*this);
        }
        if (curColorType >= 0 && curColorType < static_cast<int>(emitterColors.size())) {
            const Color c = emitterColors[static_cast<std::size_t>(curColorType)];
            if (std::find(beAddedColorLst.begin(), beAddedColorLst.end(), c) == beAddedColorLst.end()) {
                beAddedColorLst.push_back(c);
                AddWaterMaxTime -= 0.15f;
            }
        }
    } else if (M < T) {
        Log::Error("配置时间的最大值小于最小值");
    } else if (pourTime > T) {
        if (isFinishPour) return;
        if (!emitterPosXZ.empty()) emitterPosXZ.erase(emitterPosXZ.begin());
        isFinishPour = true;
        EnterCloseMould(false);
        if (!isFirstChooseWater && curEmitterIndex < 3) ++curEmitterIndex;
        if (!FingerDown(*this)) MakeIceCreamEnd(false);
        HidePrompt(*this);
    }
    if (tube->max_length > tube->TotalDistance()) machine->StopDispense();
}

void GameManager::MakeIceCreamEnd(bool isEndCream) {
    McEmitterSetting* machine = ConeMachine();
    Show(goldCoinShowerFx, false);
    HideClickCoinFx();
    if (machine) {
        machine->StopDispense();
        StopCoroutine(capLengthCoSubtract);
        capLengthCoAdd = StartCoroutine(machine, machine->SetValueLerp(0.0f, kClosedCap, true));
        ReturnLever(*this, *machine);
    }
    const auto index = static_cast<std::size_t>(std::max(curEmitterIndex, 0));
    const float T = index < EmitterTimes.size() ? EmitterTimes[index] : 0.0f;
    if (isEndCream || pourTime > T) {
        if (tapPanel) tapPanel->TasteTipsGroupShow(false);
        EnterCloseMould(isEndCream);
        CreatPictureByValue();
        if (!isFirstChooseWater) ++curEmitterIndex;
    } else {
        ShowPrompt(*this);
    }
    if (!isEndCream) Invoke(this, "MakeIceCreamEnd_", 0.4f, [this] { MakeIceCreamEnd_(); });
}

void GameManager::MakeIceCreamEnd_() {
    // A quick re-press resumes the flow with a new stream.
    if (FingerDown(*this)) {
        if (McEmitterSetting* machine = ConeMachine()) machine->StartDispense();
    }
    if (gp != P::MakeCurveConeIceCream) HidePrompt(*this);
}

void GameManager::SetIsFirstMakeCreamStatusTrue() {
    isFollowEndPosition = true;
}

void GameManager::ConeSectionEnd(bool isEndCream) {
    if (McEmitterSetting* machine = ConeMachine()) machine->StopDispense();
    if (!isEndCream && AddWaterMaxTime - pourTime > kSectionSlack) {
        Invoke(this, "ShowEmitterButtons", 1.0f, [this] { ShowEmitterButtons(); });
        return;
    }
    if (tapPanel) tapPanel->toAddSeasoning(false);
    AddSeasoning();
}

const FoodLine& ConeLine() {
    static const FoodLine line{
        .food = TargetFood::ConeIceCream,
        .setUp = SetUp,
        .pour = {.chosen = Chosen},
        .afterPour = AfterPour,
        .showResult = ShowResult,
        .rows = Rows(),
        .transitions = kTransitions,
    };
    return line;
}

}  // namespace df
