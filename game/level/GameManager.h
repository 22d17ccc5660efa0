#pragma once
// The level controller of "IndexScene": one class whose members are defined in the source files of
// the subsystems that own them (game/level for the phases and the popsicle line, game/foods for the
// toppings and the dip, game/services for ads, analytics and sound, ...). Each section names its owner.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "game/data/GameRecords.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"
#include "game/level/GamePhase.h"
#include "game/level/LevelChoice.h"
#include "game/level/OpenMouldTiming.h"
#include "game/level/UserInput.h"

namespace df {

class Camera;
class Emoji;
class Doors;
class FluidEmitter;
class FluidParticleRenderer;
class FluidSolver;
class GameObject;
class Guest;
class Guests;
class Light;
class ModelController;
class PopsicleSetting;
class TapPanel;
class Transform;
struct FluidContact;

class GameManager : public Component {
  public:
    // The single live controller of the level scene.
    static inline GameManager* instance = nullptr;

    // --- Level state shared by every step (game/level/GameManager.cpp) ---
    GamePhase gp = GamePhase::Prepare;
    TargetFood curTargetFood = TargetFood::Popsicle;
    WaterType curWaterType = WaterType::PopsicleWater;
    GlobalLevelData globalLevelData;
    LevelData levelData;
    std::optional<UserInput> userInput;
    Guest* curGuest = nullptr;
    GameObject* bottle = nullptr;  // the pourer of this food
    float openMouldMaxTimer = 0;
    float openMouldFrontGoodValue = 0, openMouldPerfectValue = 0, openMouldBackGoodValue = 0;
    float openMouldEndBackGoodValue = 0, openMouldFailValue = 0;
    float openMouldTimer = 0;
    float AddWaterMaxTime = 4;
    int previousLevelLength = 1;
    int AddSeasoningCount = 70;
    int AddMcSeasoningCount = 50;
    Vec3 originMcFlurryScale{0.75f, 0.5f, 0.75f};
    float shakeZMaxInterval = 0.4f;
    float mainCameraFieldOfView = 60;
    std::string curFont;  // "Font/" + the localized "FONT"
    float onlineTimer = 0;
    int curSceneUpgrade = 2;
    std::vector<Color> emitterColors;
    std::vector<float> emitterSpeeds, emitterSizes, particleScales, EmitterTimes;
    std::vector<int> EmitterNums;
    std::vector<FluidEmitter*> curEmitters;
    std::vector<FluidParticleRenderer*> OPRS;
    std::vector<Color> emittersColorLst, beAddedColorLst, pickedColors;
    std::vector<GameObject*> seasonings, mcSeasonings;
    Vec3 origCameraPos{0};
    Quat origCameraRot{1, 0, 0, 0};
    Quat origMainLightRot{1, 0, 0, 0};
    float origLightIntensity = 1;
    Vec3 mouldOriginPos{0};
    Vec3 popsicleOriginPos{0};
    Vec3 openMouldCameraPos{0};
    Vec3 openMouldCameraRot{0};
    bool isWinking = false;
    // Private timers of the steps (constructor defaults).
    float duration = 0.2f, audioTimer = 0.7f, clickCoinFxDuration = 0.1f;
    float MouldShakespeed = 0.05f, MouldShakeDirection = 1, timer = 0;

    // The game data loaded at creation; false (with dataError filled) when it could not be read.
    bool dataReady = false;
    DataError dataError;
    // False when the level could not be set up (data error, or a food whose line is not built); the
    // level then stays in Prepare and the reason is logged once.
    bool levelReady = false;

    // --- Scene references, set by the level scene's builder ---
    Camera* mainCamera = nullptr;
    Light* MainLight = nullptr;
    Camera* foodCamera = nullptr;
    Camera* targetFoodCamera = nullptr;
    Transform *popsicleCameraPos = nullptr, *snapperBakeCameraPos = nullptr, *mcFlurryCameraPos = nullptr,
              *coneIceCreamCameraPos = nullptr;
    Transform *targetPopsicleCameraPos = nullptr, *targetSnapperBakeCameraPos = nullptr,
              *targetMcFlurryCameraPos = nullptr, *targetConeIceCreamCameraPos = nullptr;
    Transform *targetPopsicleParent = nullptr, *targetSnapperBakeParent = nullptr,
              *targetMcFlurryParent = nullptr;
    GameObject* fixedSeasoning = nullptr;  // one child per topping id, in id order
    GameObject *jiangLiaoGuanPopsicle = nullptr, *jiangLiaoGuanSnapper = nullptr;
    Transform* MouldShakePos = nullptr;
    GameObject *specialNpcPopsicleFx = nullptr, *fogFx = nullptr, *EnterSoildColorPlane = nullptr,
               *SeasoningParent = nullptr;
    TapPanel* tapPanel = nullptr;
    Guests* guests = nullptr;
    Emoji* emojiBox = nullptr;
    Doors* doors = nullptr;
    FluidSolver* os = nullptr;

    // --- Level flow (game/level/GameManager.cpp, game/level/LevelFlow.cpp) ---
    void GameStartInit();
    // Level choice: the global level, food and level record. False when the data lacks a record.
    bool GameDataInit();
    // The freezing / baking timer and its marks for this level (part of the level set-up).
    bool InitOpenMouldTiming();
    void Prepare();
    void AfterMove();
    void AfterMoveRndInvoke();
    void GameCameraAndLightInit();
    Routine MoveMainLight();
    Routine SetExpression();
    bool IsMakePopsicle() const { return curTargetFood == TargetFood::Popsicle; }
    bool IsMakeSnapperBake() const { return curTargetFood == TargetFood::SnapperBake; }
    bool IsMakeMcFlurry() const { return curTargetFood == TargetFood::McFlurry; }
    bool IsMakeConeIceCream() const { return curTargetFood == TargetFood::ConeIceCream; }
    bool IsVipGuest() const { return globalLevelData.npcId > 0; }
    const LevelData& CurrentLevelData() const { return levelData; }
    UserInput* GetUserInput() { return userInput ? &*userInput : nullptr; }
    Transform* GetCurFoodTargetDisplayParent() const;
    Transform* GetTargetPopsicleCameraPos() const { return targetPopsicleCameraPos; }
    // The hand-over to the guest; every food line ends here.
    void ExitSoildColor(std::function<void()> callback = {});
    // The result sequence, started by the food lines' callbacks.
    Routine ExitSoildColor_();
    void ResultPanelShow();
    static void FindAllSubObjectToChangeLayer(Transform& parent, const std::string& layerName);
    void HideGameManagerScene();
    void IsShowTapPanelItems(bool status);
    void NextLevel();
    void RetryLevel();
    void BtnOnClickNextLevel();
    void BtnOnClickRetryLevel();
    void Reset(bool isNext);
    // Places the pots chosen in the shop (the world's part of the level start).
    void ShowPot();

    // --- Touch dispatch (game/level/ControlDispatch.cpp) ---
    void ControlStart(Vec2 pos);
    void ControlMove(Vec2 pos);
    void ControlStationary(Vec2 pos);
    void ControlEnd(Vec2 pos);

    // --- Mould choice (game/level/MouldChoice.cpp) ---
    ModelController* modelController = nullptr;
    GameObject* modelObj = nullptr;
    void StartOpenMould();
    // The mould buttons of the panel, modelType = the pressed button's index.
    void ChooseModelButtonOnClick(int modelType);

    // --- Taste choice and pours (game/level/PourWater.cpp) ---
    Transform* emitterTagPos = nullptr;  // the nozzle the panel's marker points at
    int curEmitterIndex = 0;
    void InitEmitter();
    void PourWaterStart();
    void PourWater();
    void PourWaterUp();
    // The taste buttons of the panel, colorType = the pressed button's index.
    void ChooseWaterButtonOnClick(int colorType);
    void Solve_OnCollision(FluidSolver& solver, const std::vector<FluidContact>& contacts);

    // --- Closing, freezing, stick and opening (game/level/Freezing.cpp) ---
    PopsicleSetting* popsicle = nullptr;
    PopsicleSetting* GetPopsicle() const { return popsicle; }
    void CloseMould();
    void FreezeStart();
    void Freezing();
    void FreezingClick();
    void MouldShakeUp();

    // --- Toppings (game/foods/Seasoning.cpp) ---
    void AddSeasoning();
    void AddSeasoningStart();
    void AddSeasoningDone();
    void AddSeasoningUp();

    // --- Coating and dip (game/foods/CuiPi.cpp) ---
    bool isCuiPiMovingDown = false;
    void CuiPiCurveInit();
    void AddCuiPiStart();
    void AddCuiPi();
    void AddCuiPiUp();

    // --- Ad plans (game/services/AdPlans.cpp) ---
    ShowAdPlan adPlan = ShowAdPlan::FirstPlan;
    float noOperateTimer = 0;

    // Chooses the plan at level start: by days since the first start, then by level.
    void InitShowAdPlan();
    bool ShouldPlayNextLevelAd();
    void NextLevelByAd(const std::string& placement);
    bool ShouldPlayRetryLevelAd();
    // Shows the retry interstitial; retryLevel runs when it closes (the retry button passes RetryLevel).
    void RetryLevelByAd(const std::string& placement, std::function<void()> retryLevel);
    // The choice buttons count towards an interstitial in SecondPlan.
    void ButtonOnClickCountAd();
    bool ShouldPlayButtonAd();
    void ButtonOnClickByAd(const std::string& placement, std::function<void()> callback);
    void NoOperateByAd(const std::string& placement, std::function<void()> callback);
    // Idle ads, every frame: a touch or a mouse press restarts the idle time, which may show an ad.
    void clearTimer();
    void CountTimerPlayAd();
    bool ShouldPlayNoOperatelAd();
    // The interstitial after a scene upgrade bought with coins.
    void UpgradePlayAds();

    // --- Analytics (game/services/GameEvents.cpp) ---
    // Sends one analytics event with its text value.
    static void Event(const std::string& name, const std::string& value);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // "Level_" + "GameLevel".
    static std::string LevelEventValue();
    int contactListener_ = 0;
};

}  // namespace df
