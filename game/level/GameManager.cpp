/*
 * Starts and tears down one level: keeps a single live controller, loads the game data, sets up
 * the chosen food, brings in the guest and hands over to the mould phase. Awake loads the data;
 * Start then runs GameStartInit, which sets levelReady only once its checks have passed. With
 * levelReady set, Start calls Prepare, creates the touch input, places the cameras and shows the
 * pots; without it, Start shows a toast and leaves. Prepare schedules AfterMove, which moves the
 * level on to StartOpenMould. The level number, retry flag and online time pass between scenes
 * through the key-value store.
 */
#include "game/level/GameManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/foods/McFlurryShakeMachineController.h"
#include "game/level/FoodLine.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/services/AudioManager.h"
#include "game/ui/TapPanel.h"
#include "game/ui/ToastManager.h"
#include "game/world/GameScene.h"
#include "game/world/Guest.h"
#include "game/world/Guests.h"

namespace df {

namespace {

constexpr float kAfterMoveDelay = 4.0f;
constexpr float kAfterMoveRetryDelay = 0.6f;
constexpr int kOrdinaryGuestCount = 6;
constexpr float kCannotStartToastSeconds = 3600.0f;

// Makes the methods callable by name, as Invoke does with "AfterMove". The static initialiser runs
// once per process, although Awake calls this for every level scene.
void RegisterMethods() {
    static const bool registered = [] {
        Methods::Register("AfterMove", &GameManager::AfterMove);
        Methods::Register("NextLevel", &GameManager::NextLevel);
        Methods::Register("RetryLevel", &GameManager::RetryLevel);
        Methods::Register("BtnOnClickNextLevel", &GameManager::BtnOnClickNextLevel);
        Methods::Register("BtnOnClickRetryLevel", &GameManager::BtnOnClickRetryLevel);
        Methods::Register("Reset", &GameManager::Reset);
        return true;
    }();
    (void)registered;
}

}  // namespace

void GameManager::Awake() {
    if (instance && instance != this) {
        // A second controller in the scene removes itself; the first stays in charge.
        Log::Warning("a second GameManager in the scene destroys itself");
        Destroy(gameObject());
        return;
    }
    instance = this;
    RegisterMethods();
    // Read again with every level scene, before the unlock flags and the reward decision use it.
    dataReady = G::dc.Load(&dataError);
}

void GameManager::OnEnable() {
    // A contactListener_ of 0 means not registered, so enabling twice does not add a second
    // listener. The solver is remembered separately because OnDisable must remove the listener
    // from the solver it was added to.
    if (os && !contactListener_) {
        listenedSolver_ = Handle<FluidSolver>(os);
        contactListener_ =
            os->AddContactListener([this](FluidSolver& solver, const std::vector<FluidContact>& contacts) {
                Solve_OnCollision(solver, contacts);
            });
    }
}

void GameManager::OnDisable() {
    // The solver may already be gone when the scene is torn down.
    if (FluidSolver* solver = listenedSolver_.get(); solver && contactListener_) {
        solver->RemoveContactListener(contactListener_);
    }
    // Cleared even when the solver is gone, so that the next OnEnable registers again.
    contactListener_ = 0;
}

void GameManager::OnDestroy() {
    // A duplicate controller must neither store its own timer nor clear the pointer to the live
    // one.
    if (instance != this) return;
    Store::Get().SetFloat(G::UPGRADE_ONLINE_TIME, onlineTimer);
    instance = nullptr;
}

std::string GameManager::LevelEventValue() {
    return "Level_" + std::to_string(Store::Get().GetInt(G::GAME_LEVEL, 1));
}

// --- Level start ---

void GameManager::Start() {
    // Keeps a duplicate that Awake has marked for destruction from setting up the level a second
    // time.
    if (instance != this) return;
    GameStartInit();
    if (!levelReady) {
        // The player is told why nothing happens; the level stays where it is.
        const std::string message =
            dataReady && dataError.message.empty() ? L::_("COMING SOON") : dataError.PlayerMessage();
        // Loaded data with an empty error message means the food has no line, hence "COMING SOON";
        // otherwise the data error's own text is shown. The hour-long duration keeps the toast up
        // while the level stands still.
        ToastManager::Show(message, kCannotStartToastSeconds);
        return;
    }
    tapPanel->OnInit();
    Prepare();
    if (AudioManager* audio = AudioManager::instance.get()) {
        audio->PlayLoopSfx_gentleWave(audio->gentleWaveClip, audio->amibienceClip, 0.5f);
    }
    // The input exists only from here on, so GetUserInput returns null before this point and on a
    // level that could not start.
    userInput.emplace([this](Vec2 p) { ControlStart(p); }, [this](Vec2 p) { ControlMove(p); },
                      [this](Vec2 p) { ControlStationary(p); }, [this](Vec2 p) { ControlEnd(p); });
    GameCameraAndLightInit();
    InitShowAdPlan();
    ShowPot();
    // materialType counts from 1 and the tray's children from 0: type 3 shows child 2. Type 0
    // means no topping, and a type beyond the last child shows nothing.
    if (levelData.materialType > 0) {
        Transform& tray = fixedSeasoning->transform();
        if (levelData.materialType - 1 < tray.childCount()) {
            tray.GetChild(levelData.materialType - 1)->gameObject()->SetActive(true);
        }
    }
    Event("um_game_start", LevelEventValue());
}

// Sets the level up in dependent steps: the level record gives the food, the food gives its line,
// and the line's own setUp runs after the shared state is reset. Every early return leaves
// levelReady false, which is how Start learns of the failure.
void GameManager::GameStartInit() {
    if (!dataReady) {
        Log::Error("the level cannot start: ", dataError.PlayerMessage());
        return;
    }
    if (!GameDataInit()) {
        Log::Error("the level cannot start: ", dataError.PlayerMessage());
        return;
    }
    foodLine = FindFoodLine(curTargetFood);
    if (!foodLine) {
        // A food whose line this build lacks stops here instead of half-playing.
        Log::Error("level ", Store::Get().GetInt(G::GAME_LEVEL, 1), " asks for ", ToString(curTargetFood),
                   ", whose line is not in this build; the level does not start");
        return;
    }
    RenderSettings::SetShadowDistance(50);
    EnterPhase(GamePhase::Prepare);
    emitterColors.assign(3, Color(0, 0, 0, 0));
    emitterSpeeds.assign(3, 0.0f);
    emitterSizes.assign(3, 0.0f);
    particleScales.assign(3, 0.0f);
    EmitterTimes.assign(3, 0.0f);
    EmitterNums.assign(6, 280);
    curEmitters.clear();
    OPRS.clear();
    emittersColorLst.clear();
    beAddedColorLst.clear();
    pickedColors.clear();

    auto& store = Store::Get();
    // The results of the previous level are zeroed so that they cannot count for this one.
    store.SetInt(G::GAME_RESULT_STAR, 0);
    store.SetInt(G::GAME_RESULT_MODEL, 0);
    store.SetInt(G::Game_RESULT_TASTE, 0);
    mainCameraFieldOfView = mainCamera->fieldOfView;
    previousLevelLength = 1;
    // The cone takes its limit from the level record; the other foods use a fixed 4 seconds.
    AddWaterMaxTime = IsMakeConeIceCream() ? levelData.curveMaxTime : 4.0f;
    if (!InitOpenMouldTiming()) {
        Log::Error("the level cannot start: ", dataError.PlayerMessage());
        return;
    }
    for (GameObject* fx : {specialNpcPopsicleFx, fogFx, EnterSoildColorPlane, SeasoningParent})
        fx->SetActive(false);
    if (GameScene::instance) GameScene::instance->OnInit();
    shakeZMaxInterval = 0.4f;

    // The hook is optional. It runs after the resets above, so what it writes to those lists and
    // values is kept.
    if (foodLine->setUp) foodLine->setUp(*this);

    curFont = "Font/" + L::_("FONT");
    noOperateTimer = 0;
    onlineTimer = store.GetFloat(G::UPGRADE_ONLINE_TIME, 0.0f);
    curSceneUpgrade = store.GetInt(G::SCENE_UPGRADE, 2);
    levelReady = true;
}

// The popsicle anchors are the default, and at most one of the tests below replaces them because
// all compare the same curTargetFood. In each, the comma joins two assignments, so both depend on
// the if.
void GameManager::GameCameraAndLightInit() {
    Transform* foodAnchor = popsicleCameraPos;
    Transform* targetAnchor = targetPopsicleCameraPos;
    if (IsMakeSnapperBake()) foodAnchor = snapperBakeCameraPos, targetAnchor = targetSnapperBakeCameraPos;
    if (IsMakeMcFlurry()) foodAnchor = mcFlurryCameraPos, targetAnchor = targetMcFlurryCameraPos;
    if (IsMakeConeIceCream()) foodAnchor = coneIceCreamCameraPos, targetAnchor = targetConeIceCreamCameraPos;
    Transform& food = foodCamera->transform();
    food.SetParent(foodAnchor);
    // Zero local position and angles after the parent change put the camera exactly on its anchor.
    food.SetLocalPosition(Vec3(0));
    food.SetLocalEulerAngles(Vec3(0));
    foodCamera->gameObject()->SetActive(false);
    Transform& target = targetFoodCamera->transform();
    target.SetParent(targetAnchor);
    target.SetLocalPosition(Vec3(0));
    target.SetLocalEulerAngles(Vec3(0));
    // Records the camera and light as they stand at level start, so this must run before anything
    // such as MoveMainLight changes them.
    origCameraPos = mainCamera->transform().position();
    origCameraRot = mainCamera->transform().rotation();
    origMainLightRot = MainLight->transform().rotation();
    origLightIntensity = MainLight->intensity;
    mouldOriginPos = MouldShakePos->position();
    popsicleOriginPos = GameScene::instance->popsiclePos->position();
}

// Fills in the guest's level description first, because CreateGuest is called on the same guests
// object right after. AfterMove is then scheduled, so the level stays in Prepare until the delay
// has run.
void GameManager::Prepare() {
    auto* reward = RewardLevelManage::_instance;
    GuestLevel& level = guests->level;
    level.gameLevel = Store::Get().GetInt(G::GAME_LEVEL, 1);
    level.npcId = globalLevelData.npcId;
    level.isRewardLevel = reward && reward->isRewardLevel;
    level.rewardNpcName = reward && reward->rewardLevel ? reward->rewardLevel->npcName : 0;
    level.ordinaryGuestCount = kOrdinaryGuestCount;
    level.food = curTargetFood;
    level.targetIconName = levelData.targetIconName;
    guests->bottomPad = &GameScene::instance->bottomPad->transform();
    guests->specialLevelUIFx = specialNpcPopsicleFx;
    curGuest = guests->CreateGuest();
    StartCoroutine(this, SetExpression());
    AfterMoveRndInvoke();
}

// The delay is fixed, not random: 0.6 seconds after a retry, when GAME_RESET is 1, and 4 seconds
// otherwise. AfterMove clears the flag, so it shortens one start only.
void GameManager::AfterMoveRndInvoke() {
    const bool retry = Store::Get().GetInt(G::GAME_RESET, 0) == 1;
    Invoke(this, "AfterMove", retry ? kAfterMoveRetryDelay : kAfterMoveDelay);
}

void GameManager::AfterMove() {
    Store::Get().SetInt(G::GAME_RESET, 0);
    tapPanel->gameObject()->SetActive(true);
    EnterPhase(GamePhase::StartOpenMould);
}

// Winks for 0.1 seconds, then idles for a few seconds, until isWinking becomes true. The flag is
// tested only between rounds, so a round under way still finishes with the idle face. The guest
// handle is tested again after the wait because the guest may have gone meanwhile.
Routine GameManager::SetExpression() {
    while (!isWinking) {
        if (curGuest) curGuest->SetExpression(Expression::Wink);
        co_await WaitForSeconds(0.1f);
        if (curGuest) curGuest->SetExpression(Expression::Idle);
        co_await WaitForSeconds(static_cast<float>(Random::Range(3, 5)));
    }
}

Routine GameManager::MoveMainLight() {
    Transform& light = MainLight->transform();
    const Quat from = light.localRotation();
    const Quat to = QuatFromEuler(Vec3(49.5f, 60.9f, 11.7f));
    const float fromIntensity = MainLight->intensity;
    constexpr float kDuration = 0.5f;
    float elapsed = 0;
    while (elapsed < kDuration) {
        co_await EndOfFrame{};
        elapsed += Time::deltaTime();
        // Clamped so that a long frame cannot overshoot. Starting from intensity 1.0, 0.25 seconds
        // gives f = 0.5 and an intensity of 1.0 + (0.8 - 1.0) * 0.5 = 0.9.
        const float f = std::min(1.0f, elapsed / kDuration);
        light.SetLocalRotation(glm::slerp(from, to, f));
        MainLight->intensity = fromIntensity + (0.8f - fromIntensity) * f;
    }
    light.SetLocalRotation(to);
    MainLight->intensity = 0.8f;
}

Transform* GameManager::GetCurFoodTargetDisplayParent() const {
    if (IsMakeSnapperBake()) return targetSnapperBakeParent;
    // The McFlurry and the cone share one display parent; any food not tested here falls back to
    // the popsicle's.
    if (IsMakeMcFlurry() || IsMakeConeIceCream()) return targetMcFlurryParent;
    return targetPopsicleParent;
}

void GameManager::ShowPot() {
    auto& store = Store::Get();
    // The popsicle mould's pot variant, whichever mould this level uses.
    if (GameScene* scene = GameScene::instance; scene && scene->mould) {
        if (auto* popsicleMould = scene->mould->GetComponent<MouldController>())
            popsicleMould->InstancePot(store.GetInt(G::POPSICLE_POT, 0));
    }
    ShowTaiyakiPot();
    // The churn machine carries the pot chosen in the shop.
    if (GameScene::instance && GameScene::instance->mcChurnMachine) {
        if (auto* churn = GameScene::instance->mcChurnMachine->GetComponent<McFlurryShakeMachineController>())
            churn->InstantiateMcPot(store.GetInt(G::CYCLONE_POT, 0));
    }
}

}  // namespace df
