#pragma once
// The level controller of "IndexScene": one class whose members are defined in the source files of
// the subsystems that own them (game/level for the phases and the popsicle line, game/foods for the
// toppings and the dip, game/services for ads, analytics and sound, ...). Each section names its owner.

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TransformRef.h"
#include "engine/render/AnimationCurve.h"
#include "game/data/GameRecords.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"
#include "game/level/GamePhase.h"
#include "game/level/LevelChoice.h"
#include "game/level/OpenMouldTiming.h"
#include "game/level/PopsicleSetting.h"
#include "game/level/UserInput.h"

namespace df {

class Camera;
class Emoji;
class Doors;
class FluidEmitter;
class FluidMaterial;
class FluidParticleRenderer;
class FluidSolver;
class GameObject;
class Guest;
class Guests;
class Light;
class Material;
class McCupSetting;
class McEmitterSetting;
class ModelBaseSetting;
class ModelController;
class PopsicleSetting;
class Renderer;
class TapPanel;
class Texture2D;
class Transform;
struct FluidContact;
struct FoodLine;

class GameManager : public Component {
  public:
    // The single live controller of the level scene.
    static inline GameManager* instance = nullptr;

    // --- Level state shared by every step (game/level/GameManager.cpp) ---
    // The current phase. Read anywhere; written only by EnterPhase.
    GamePhase gp = GamePhase::Prepare;
    TargetFood curTargetFood = TargetFood::Popsicle;
    WaterType curWaterType = WaterType::PopsicleWater;
    GlobalLevelData globalLevelData;
    LevelData levelData;
    std::optional<UserInput> userInput;
    Handle<Guest> curGuest;
    Handle<GameObject> bottle;  // the pourer of this food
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
    std::vector<Handle<FluidEmitter>> curEmitters;
    std::vector<Handle<FluidParticleRenderer>> OPRS;
    std::vector<Color> emittersColorLst, beAddedColorLst, pickedColors;
    std::vector<Handle<GameObject>> seasonings, mcSeasonings;  // handles: pieces die with the overlay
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
    Handle<Camera> mainCamera;
    Handle<Light> MainLight;
    Handle<Camera> foodCamera;
    Handle<Camera> targetFoodCamera;
    TransformRef popsicleCameraPos, snapperBakeCameraPos, mcFlurryCameraPos, coneIceCreamCameraPos;
    TransformRef targetPopsicleCameraPos, targetSnapperBakeCameraPos, targetMcFlurryCameraPos,
        targetConeIceCreamCameraPos;
    TransformRef targetPopsicleParent, targetSnapperBakeParent, targetMcFlurryParent;
    Handle<GameObject> fixedSeasoning;  // one child per topping id, in id order
    Handle<GameObject> jiangLiaoGuanPopsicle, jiangLiaoGuanSnapper;
    TransformRef MouldShakePos;
    Handle<GameObject> specialNpcPopsicleFx, fogFx, EnterSoildColorPlane, SeasoningParent;
    Handle<TapPanel> tapPanel;
    Handle<Guests> guests;
    Handle<Emoji> emojiBox;
    Handle<Doors> doors;
    Handle<FluidSolver> os;

    // --- Phase machine (game/level/PhaseMachine.cpp, rows in game/level/PhaseTable.cpp) ---
    // The line of this level's food (game/level/FoodLine.h); null until the level is set up, and for
    // a food whose line this build lacks.
    const FoodLine* foodLine = nullptr;
    // Hears every EnterPhase (the headless --trace and the tests' phase log); empty by default.
    static inline std::function<void(GamePhase from, GamePhase to)> phaseListener;
    // The only way the phase changes. A change the phase machine does not know is logged (once per
    // pair) and made all the same.
    void EnterPhase(GamePhase next);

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

    // --- Touch dispatch (game/level/PhaseMachine.cpp): each goes to the current phase's row ---
    void ControlStart(Vec2 pos);
    void ControlMove(Vec2 pos);
    void ControlStationary(Vec2 pos);
    void ControlEnd(Vec2 pos);

    // --- Mould choice (game/level/MouldChoice.cpp) ---
    Handle<ModelController> modelController;
    Handle<ModelBaseSetting> curModelBase;
    Handle<GameObject> modelObj;
    Handle<GameObject> modelObjB;     // the mould's second half, under the lid
    bool isModelChosen = false;       // one mould per level
    Handle<GameObject> curGaoLiang;   // the highlight of the region being poured
    Handle<GameObject> curTasteTip;   // the taiyaki's taste instruction
    std::vector<Vec2> emitterPosXZ;     // pour positions still to pour
    Handle<GameObject> dianji1, dianji2;        // the mould's appearance sparkles
    Handle<GameObject> mubiaoxuegao;            // the target popsicle model on the table
    Handle<GameObject> TasteInstructionParent;  // screen parent of the taste instructions
    void StartOpenMould();
    void ChooseMould();
    // A mould button: modelType is the button's index.
    void ChooseModelButtonOnClick(int modelType);
    Routine ShowMouldInvoke(int modelType);
    // Lights the highlight of the next pour.
    void SetEmitterTagPosition();

    // --- Taste choice and pours (game/level/PourWater.cpp) ---
    TransformRef emitterTagPos;  // the nozzle the panel's marker points at
    TransformRef EmitterParent;  // the pourer's carrier, moved over each region
    int curEmitterIndex = 0;
    int curColorType = 0;
    int correctWaterCount = 0;
    std::string pickedTasteColor;
    Handle<FluidEmitter> curEmitter;
    Handle<GameObject> EmitterOutlet;
    float pourTime = 0, emitterTimer = 0;
    bool isFirstPourWater = false, isFinishPour = false, isCanNextWater = false, isFirstChooseWater = false;
    bool isSqueeze = false;
    bool isWaterChosen = false;  // one taste per region: set by the click, cleared when the buttons return
    int particleIndex = 0;
    std::shared_ptr<Material> quadEmitter, EmitterColor, PopsicleColor, GrooveColor;
    // The milk and chocolate bands of the target pictures, shared so the scene gives them their normal
    // maps once (TargetPopsicleNormalTextureAdd).
    std::shared_ptr<Material> milkMat, qiaokeliMat;
    Handle<GameObject> goldCoinShowerFx;
    Handle<GameObject> click_coinFx;
    float clickCoinFxTime = 0;
    void InitEmitter();
    // First showing of the taste buttons once the mould has grown.
    void SetInvokeEmitter();
    // A taste button: colorType is the button's index.
    void ChooseWaterButtonOnClick(int colorType);
    void ChooseWater();
    void ChooseWaterDone();
    void SetEmitterColor(Color color);
    void SetTasteTip(bool isTasteOut);
    void PourWaterStart();
    void JudgeIsPlaySoundEffect();
    void PourWater();
    void PourWaterUp();
    void CreatPictureByValue();
    // The grade of a pour: 85 at exactly its pour time, at most 100.
    static int PourGrade(float pourTime, float emitterTime);
    // The emitter's disk: the data's size, narrowed so that its particles leave over the region's pour
    // time at this speed (the data's sizes were set for particles larger than the solver's).
    static float PourDiskRadius(float dataRadius, int particleCount, float pourTime, float speed,
                                float particleRadius);
    void ShowEmitterButtons();
    void DestoryEmitters();
    void ClickCoinFxShow();
    void ClickCoinFxFollow();
    void HideClickCoinFx();
    void Solve_OnCollision(FluidSolver& solver, const std::vector<FluidContact>& contacts);

    // --- Closing, freezing, stick and opening (game/level/Freezing.cpp) ---
    Handle<PopsicleSetting> popsicle;
    bool isCloseMoulding = false;  // a second CloseMould does nothing
    bool isCanOpenMould = false;   // the hold reached the front-good mark
    bool isIncreaseScale = false;  // the perfect mark was passed and its marker enlarged
    bool isReduceFreezing = false; // the finger is up: the clock runs back
    bool isFinishing = false;      // the mould is opening
    Handle<GameObject> closeFx, douDongFx;
    Handle<GameObject> bucket;
    Handle<FluidEmitter> chocolateEmitter;
    PopsicleSetting* GetPopsicle() const { return popsicle; }
    // The end of a pour: the pourer goes back and the next region (or step) is offered.
    void EnterCloseMould(bool isEndCream);
    void CloseMould();
    void PlayCloseFx();
    void HideToNextBtn();
    void EnterFreezing();
    void InsertWood();
    void FreezeStart();
    void Freezing();
    // The finger lifts in Freezing: a release past the front-good mark ends the hold.
    void FreezingUp();
    void MouldShake();
    void MouldShakeUp();
    // While the finger is up in Freezing the clock runs back.
    void ReduceSnapperBakeTime();
    void FreezingClick();
    void FinishOpenMould();
    void FogFxAppear();
    void ShowOffPopsicle();
    // The popsicle object of the chosen mould, painted with the poured colours.
    void CreateTexture();
    // The level record chosen with the mould ("GameCurLevelData") asks for the dip.
    bool IsSauceLevel() const;

  private:
    void MouldOpened();
    void FlyToShowOff();
    void HandOverPopsicle();

  public:

    // --- Cone (game/foods/ConeLine.cpp) ---
    bool isFirstMoveToEndPosition = false;  // the machine has been sent over the cream's tip once
    bool isFollowEndPosition = false;       // ... and has arrived: squeezing is possible
    RoutineHandle capLengthCoSubtract;      // opens the tube's end; empty until the first squeeze
    RoutineHandle capLengthCoAdd;           // closes it
    bool capLengthCoSubtractStarted = false;
    float specialConeCreamTimer = 0;        // squeezing since the rainbow cone's last colour
    McEmitterSetting* ConeMachine() const;
    void MakeIceCreamStart();
    void MakeIceCream();
    void MakeIceCream_();
    void MakeIceCreamEnd(bool isEndCream);
    void MakeIceCreamEnd_();
    void SetIsFirstMakeCreamStatusTrue();
    // The cone's end of a section (EnterCloseMould): the next taste, or the glass once the spiral is done.
    void ConeSectionEnd(bool isEndCream);

    // --- Toppings (game/foods/Seasoning.cpp) ---
    Handle<GameObject> seasoningContainer;         // the shaker jar, shaken up and down
    int curAddSeasonCount = 0;                     // scatter events: touch starts and timed bursts
    float intervalShaking = 0;
    float intervalSeasoning = 0;
    bool isAddSeasoning = false;      // scattered at least once: the popsicle wears the overlay
    bool isAddSeasoningDone = false;  // the after-pour dispatch runs once per level
    // The next button of the pours: the shaker, the other foods' next steps, or the closing.
    void AddSeasoning();
    // The popsicle's topping tray slides in; phase AddSeasoning once it is in.
    void SlideInSeasoningTray();
    void ChooseSeasoningButtonOnClick(int index);
    void AddSeasoningStart();
    void AddSeasoningDone();
    void SeasoningParentShake();
    void CreateSeasoning();
    void AddSeasoningUp();
    void InvokePlayBack();
    // At the opening: pieces that never landed on the food are hidden.
    void DestoryUnTriggerSeasoning();
    // When the popsicle is taken out: the pieces go and, if any were scattered, the overlay of the
    // degree reached is put on the popsicle. Null when there is none.
    GameObject* CreateSeasoningOverlay();
    // The lid is down: toppings that missed and the pourer's body leave the shot.
    void TidyAfterClose();
    // Frost on the closed mould's lid as the freeze goes on (0..1 of the freeze clock).
    void FrostMould(float amount);
    // "20", "50" or "80": the share of the reference amount that count reached.
    static std::string SeasoningDegree(int count, int referenceCount);
    // The topping of this level: its record, or record 1 when the level names none.
    const Material_* CurSeasoningMaterial() const;
    // Pieces of this level's topping, dropped from the shaker.
    void ScatterSeasoning(int count);
    // The count reached its end: no more touches, the mould closes half a second later.
    void SeasoningCountReached();
    void RecordShakerRest();
    // Gives the piece's first material a palette colour drawn at random (one shared copy per colour).
    void TintSeasoning(GameObject& piece);
    std::map<std::pair<const Material*, int>, std::shared_ptr<Material>> seasoningMaterials;
    Vec3 seasoningContainerRest{0}, fixedSeasoningRest{0};  // where the jar and pile rest between shakes

    // --- Coating and dip (game/foods/CuiPi.cpp) ---
    AnimationCurve animationCurve;  // descent speed over normalised press time
    std::vector<Keyframe> keyframs;
    int length = 0;
    float curveTime = 0;
    float cuiPiPopsicleTargetY = 0;  // local height of the popsicle anchor when the dip began
    bool isCuiPiMovingDown = false;
    bool cuiPiPressStarted = false;  // AddCuiPiStart ran for the press that is down now
    bool isFinshOpenMould = false;  // the dip's finish has begun
    void CuiPiCurveInit();
    float GetAnimationCurveValue(float t) const;
    // The opened popsicle goes to the bucket: phase AddCuiPi when it arrives.
    void AddCuiPiPrepare();
    void AddCuiPiStart();
    void AddCuiPi();
    void AddCuiPiUp();
    Routine CuiPiGoUp();
    void AddCuiPiFinish();
    void AddCuiPiFinish_();
    // The dip's penalty from the sauce surface and the target line heights; 0 is a perfect coating.
    static float CuiPiScore(float surfaceY, float targetLineY);
    // The sauce colour of the level record chosen with the mould.
    Color SauceColor() const;

  private:
    float sauceLineHeight = 0;  // world height of the target line when the coat was last extended
    void CarryToBucket();
    void ArriveAtBucket();
    Routine RiseAndFinish();

  public:

    // --- Taiyaki (game/foods/SnapperBake.cpp) ---
    Handle<GameObject> snapperBakeParent;  // the cake is made under it; its halves are its children 1, 2
    Handle<GameObject> curSnapperBake;     // the baked cake of this level
    Handle<GameObject> curSnapperHead, curSnapperTail;
    Handle<GameObject> sliceSnapperBakeFx;  // shown at the cut
    std::vector<Handle<Renderer>> taiyakiPotParts;  // the bake mould's two iron halves
    int _sliceId = 0;  // counts the cuts
    bool isSnapperBakeCut = false;  // the cut ran and its halves are the children 1 and 2
    // The cake of the bake just ended: crust colours, crust of the bake degree, the section texture
    // painted from the batter and the filling; then the mould goes back and opens.
    void CreateSnapperBake();
    // Cuts the cake along the camera's line of sight into its two halves.
    void SliceSnapperBake();
    // The halves part and go to the guest.
    void ShowSnapperBake(std::shared_ptr<Texture2D> tasteInTexture);
    Transform* GetSnapperBakeParent() const;
    // The halves' hand-over: after the slicing clip the plate carries them to the guest.
    Routine ExitSoildScene(Handle<GameObject> snapperHead, Handle<GameObject> snapperTail, float clipLength);
    // The taiyaki pot chosen in the shop: its iron's texture on the bake mould's two halves.
    void ShowTaiyakiPot();
    // The taiyaki's pieces of the shared pour and bake steps (game/foods/SnapperBake.cpp):
    RoutineHandle co;  // the filling hider of the third pour
    // The emitter of a pour: the filling pours its own fluid, the jug shows the pour's colour.
    void SnapperBakeEmitter(GameObject& emitter, const Color& color);
    // The jug goes over the next position at once and the taste family switches (batter, filling).
    void ChooseSnapperBakeWater();
    // The third pour's batter is the one chosen for the first, picked by itself half a second later.
    Routine ChooseWaterButtonOnClickCoro();
    // The third pour hides the filling under the batter, one particle every 0.05 s.
    Routine HideEmitterParticle();
    // Destroys a pour's emitter and takes it off the level's and the camera's lists.
    void ForgetEmitter(FluidEmitter& emitter);
    void SnapperBakePourStart();
    // While the filling and the top batter pour, the jug follows the mould's loop.
    void SnapperBakeFollowLoop();
    // A pour ended (finished: it reached its time): the filling hider stops, the tip shows the next.
    void SnapperBakePourUp(bool finished);
    // The closed mould goes to the cooktop and the fire is lit.
    void SnapperBakeToCooktop();
    // The hold heats: the mould shakes, the fire roars; a lift turns it down again.
    void SnapperBakeFireUp();
    void SnapperBakeHeat();
    void SnapperBakeFireDown();

    // --- Ad plans (game/services/AdPlans.cpp) ---
    ShowAdPlan adPlan = ShowAdPlan::FirstPlan;
    float noOperateTimer = 0;

    // Chooses the plan at level start: by days since the first start, then by level.
    void InitShowAdPlan();
    bool ShouldPlayNextLevelAd();
    void NextLevelByAd(const std::string& placement);
    bool ShouldPlayRetryLevelAd();
    // Shows the retry interstitial; retryLevel runs when it closes (the retry button passes RetryLevel),
    // or at once when no interstitial is ready.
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

    // --- Scene upgrades (game/world/SceneUpgrade.cpp) ---
    // The camera when the upgrade view was entered, put back when it is left.
    Vec3 camPos{0}, camRotate{0};
    Vec2 camSensorSize{0};
    float camFocalLength = 0, camFarClipPlane = 0;
    bool camPhysical = false;  // whether the camera used its physical settings before the view
    // The go-to-upgrade button: the camera moves to the upgrade view and the upgrade button comes in.
    void BtnOnClickUpgradeScene();
    // The cancel button: back to the level's view and its start.
    void BtnOnClickUpgradeCancel();
    // Sensor size, focal length and far clip move evenly to the targets over time seconds.
    Routine ChangeCameraValues(Vec2 sensorSize, float focalLength, float farClipPlane, float time);
    // The upgrade button: bought with coins, or the free upgrade (by video while ads are on).
    void BtnOnClickUpgrade();
    void UpgradeSceneByRewardedAds();
    // The free upgrade is offered: the online time has passed and an upgrade other than the last is left.
    bool IsAddUpgradeAdds() const;
    bool shouldPlayUpgradeSceneAds() const;
    // Every frame: the online time grows while ads are on, until the free upgrade is offered.
    void OnLineTimerUpgrade();
    // Applies the next upgrade with its show-off and lays the button out for the one after.
    void UpgradeScene();
    void UpgradeItems();
    void UpgradeLog(bool isShowAds);

    // --- Analytics (game/services/GameEvents.cpp) ---
    // Sends one analytics event with its text value.
    static void Event(const std::string& name, const std::string& value);

    // --- McFlurry (game/foods/McFlurry.cpp: cup set-up, levers, topping bottles, stirring) ---
    Handle<McCupSetting> cupSetting;  // the cup of this level (also curModelBase)
    std::array<Handle<GameObject>, 3> curSeasoningBottles{};
    Handle<GameObject> curMcSeasoningBottle;  // the bottle in use; none at first
    int curAddMcSeasoningCount = 0;           // pour events so far
    float intervalMcSeasoning = 0, intervalMcShaking = 0;
    float shakeZIntervalTimer = 0;
    bool isShakeUpMcSeasoning = false;
    float mcSeasoningSfxDuration = 0;
    bool isSelectMcBottle = false;          // the bottle has reached the pouring point
    bool isCanNotClickNextMcBottle = false;  // a bottle is moving
    bool isCanNotSelectNextBottle = false;   // McFlurry: pouring began, the bottle is kept
    Handle<GameObject> curMcFlurry;          // the solid McFlurry grown while stirring
    float mcFlurryScaleTime = 0, mcFlurrySwitchOnTime = 0, mcShakingSumTime = 0;
    float mcWaterDropTime = 0, intercalCameraShake = 0;
    bool isNegative = false;
    RoutineHandle mcDestoryCreamCo, mcMinuSwitchOn, mcCaozuoganCo;
    std::shared_ptr<FluidMaterial> variableMaterial;  // the soft ice's fluid material
    bool isMcShakeFinished = false;                   // the stirring ended; strokes no longer count
    void ShowMcTaste();
    Routine ResetMcEmitterCaozuotai(Vec3 origin);
    // The soft-serve machine, or null on a level without one.
    McEmitterSetting* McMachine() const;
    void CreateMcFlurrySeasoning();
    void RayToSelectSeasoningBottle();
    void AddMcSeasoning();
    void McSeasoningShake();
    void CreateMcSeasoning();
    void AddMcSeasoningUp();
    void ChooseToShakeBtn();
    Routine AddMcSeasoningFinish();
    Routine DestorySeasoning();
    Transform* GetCurMcSeasoningBottle() const;
    void McShakingStart();
    void CameraShake();
    void McShakingUp();
    void CurMcFlurryScale();
    void SwitchOnAni();
    void CameraShake_();
    Routine MinuSwitchOnTime();
    Routine StartDestoryCream();
    Routine McShakeFinish();
    void StopCoroDestoryCream();
    // A fluid contact with a bottle topping: the piece sticks to the soft ice and is pushed into it.
    void PushMcSeasoning(GameObject& piece);
    // The McFlurry cup of the scene (its pouring point and centre serve the cone too).
    McCupSetting* McFlurryCup() const;

  private:
    void SelectBottle(GameObject& bottle);
    void PourMcSeasoningPiece(Transform& bottle);
    void McStirringSetUp();

  public:
    // --- Glass, spoon and serving (game/foods/GlassSpoon.cpp; McFlurry and cone) ---
    Handle<GameObject> curMcGlass, curMcSpoon;
    bool isChoosenSpoon = false;
    void ChooseGlassButtonOnClick(int glassType);
    Routine ShowGlassInvoke(int modelType);
    void ChooseSpoonButtonOnClick(int spoonType);
    Routine ShowSpoonInvoke(int spoonType);
    void LocateSpoon();
    Routine MoveToDesignPoint(float percent);
    void GetCupMouthPos(float percent);
    void GetConeIceCreamPos(float percent);
    void GetPercentInterval(const std::vector<Vec3>& points, float percent);
    void CreateAllSpoon();
    // The cup (or the cone's container) goes to the guest's hand-over point; the result follows.
    void ServeCup();
    // The cup of this food: the McFlurry cup or the cone's container.
    GameObject* CurCup() const;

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
    // The solver the listener went to: at the scene's end it may be destroyed before this component.
    Handle<FluidSolver> listenedSolver_;
};

}  // namespace df
