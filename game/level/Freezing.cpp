// Closing the mould, the stick, the hold-to-freeze timer and its release, the opening of the mould and
// the popsicle's show-off flight to the guest.

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/foods/SnapperBakeRules.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/ModelController.h"
#include "game/level/MouldController.h"
#include "game/level/PopsicleSetting.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvent.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "game/services/Haptics.h"
#include "game/services/SDKManager.h"
#include "game/ui/CelebrationController.h"
#include "game/ui/MouldSliderController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

constexpr float kHoldHapticPeriod = 0.1f;  // haptic period of the hold
constexpr float kShakeLimit = 0.1f;        // how far the shaking mould swings either side
constexpr float kShakeLimitSlack = 1e-4f;  // the swing adds up 0.05 steps in floats
constexpr float kCanOpenSlack = 0.01f;     // the front-good mark counts as reached this close to it
// Length in seconds of the countdown in audioTimer; the shake sound plays on a held frame that
// finds the countdown full.
constexpr float kAudioPeriod = 0.7f;

AudioManager* Audio() {
    return AudioManager::instance.get();
}

// Takes a pointer to member rather than a clip, so the clip is read from the manager only after
// the null check.
void PlaySfx(AudioManager::Clip AudioManager::*clip) {
    if (AudioManager* audio = Audio()) audio->PlaySfx(audio->*clip);
}

int Level() {
    return Store::Get().GetInt(G::GAME_LEVEL, 1);
}

// The constant exists only to run this lambda during static initialisation; its value carries
// nothing.
const bool kMethodsRegistered = [] {
    // Scene-bound buttons and delayed calls reach these by name.
    Methods::Register("CloseMould", &GameManager::CloseMould);
    Methods::Register("FinishOpenMould", &GameManager::FinishOpenMould);
    return true;
}();

}  // namespace

// --- End of a pour ---

void GameManager::EnterCloseMould(bool isEndCream) {
    // The touch dispatch has no case for Waiting, so a finger still down cannot go on pouring
    // while the pourer leaves.
    EnterPhase(GamePhase::Waiting);
    goldCoinShowerFx->SetActive(false);
    HideClickCoinFx();
    // The pourer slides back to its rest place; the taiyaki's jug is lifted away.
    if (IsMakeSnapperBake()) {
        DOMove(*EmitterParent, Vec3(-10, 8.5f, 1.4f), 0.3f);
    } else {
        PlayBackwards(G::TWEEN_CHOOSE_WATER);
    }
    // The cone offers its next taste, or goes on once the spiral is done; every other food offers the
    // next region.
    if (IsMakeConeIceCream()) {
        ConeSectionEnd(isEndCream);
        return;
    }
    Invoke(this, "ShowEmitterButtons", 1.0f, [this] { ShowEmitterButtons(); });
}

// --- Closing ---

void GameManager::CloseMould() {
    // A second press would report the toppings again and queue the four delayed calls below twice,
    // adding the relative camera move of EnterFreezing a second time.
    if (isCloseMoulding) return;
    if (curAddSeasonCount > 0) {
        const std::string count = std::to_string(curAddSeasonCount);
        SDKManager::LogDesignEvent(GameEventName::AddSeasoning,
                                   {GameEventParameterName::CurrentLevel, std::to_string(Level()),
                                    GameEventParameterName::SeasoningCount, count});
        Event(GameEvent::AddSeasoning, GameEvent::LevelValue(Level(), count));
    }
    isCloseMoulding = true;
    PlayBackwards(G::TWEEN_ADD_SEASONING);  // the topping tray leaves
    PlayBackwards(G::TWEEN_OPEN_MOULD);     // the lid closes
    // The button stops taking presses at once but is hidden only 0.7 s later.
    tapPanel->toNextBtn->SetEnabled(false);
    EnterPhase(GamePhase::CloseMould);
    PlaySfx(&AudioManager::closeBox);
    tapPanel->toNext(false);
    Invoke(this, "HideToNextBtn", 0.7f, [this] { HideToNextBtn(); });
    // The delays interlock: the slider starts to pop up at 0.8 s and takes 0.3 + 0.3 s, so it has
    // settled at 1.4 s, when the stick starts to slide in. The hold can begin about 0.3 s after
    // that.
    Invoke(this, "EnterFreezing", 0.8f, [this] { EnterFreezing(); });
    Invoke(this, "PlayCloseFx", 0.8f, [this] { PlayCloseFx(); });
    Invoke(this, "InsertWood", 1.4f, [this] { InsertWood(); });
}

void GameManager::PlayCloseFx() {
    closeFx->SetActive(true);
}

void GameManager::HideToNextBtn() {
    tapPanel->toNextBtn->gameObject()->SetActive(false);
}

// Moves the camera closer and, for a popsicle, shows the timer slider. It does not change the
// phase; InsertWood does that once the stick is in.
void GameManager::EnterFreezing() {
    Transform& cam = mainCamera->transform();
    DOLocalMove(cam, Vec3(0.06f, 0.76f, -0.03f), 0.5f).SetRelative();
    DOLocalRotate(cam, Vec3(4.3f, 0, 0), 0.5f).SetRelative();
    if (!IsMakePopsicle()) return;
    GameObject* slider = tapPanel->OpenMouldSliderParent;
    slider->SetActive(true);
    if (auto* controller = slider->GetComponent<MouldSliderController>()) {
        // The three marks are fractions of openMouldMaxTimer, the same scale as the ratio Freezing
        // sends to the slider.
        controller->OnInit(openMouldFrontGoodValue, openMouldPerfectValue, openMouldBackGoodValue);
    }
    Transform& t = slider->transform();
    t.SetLocalScale(Vec3(0));
    NewSequence().Append(DOScale(t, 1.2f, 0.3f)).Append(DOScale(t, 1.0f, 0.3f)).SetTarget(slider);
}

// --- The stick ---

void GameManager::InsertWood() {
    tapPanel->toNextBtn->gameObject()->SetActive(false);
    if (modelController) modelController->SetRegionType(0);
    GameScene* scene = GameScene::instance;
    if (IsMakeSnapperBake()) {
        SnapperBakeToCooktop();  // phase Freezing once the mould is on the cooktop
        DestoryEmitters();
        return;
    }
    // Hung under the shaking transform, the popsicle swings along with the mould; FreezingClick
    // takes it off again.
    scene->popsiclePos->SetParent(MouldShakePos, true);
    // The phase changes only when the stick has arrived, so a press during the slide does not
    // start the freeze clock. Without a stick this runs at once, or the level would never reach
    // the hold.
    auto stickIn = [this] {
        EnterPhase(GamePhase::Freezing);
        tapPanel->holdToFreeze->gameObject()->SetActive(true);
    };
    if (scene->stick) {
        const float depth = modelController ? modelController->stickDepth : 0.0f;
        DOLocalMoveX(scene->stick->transform(), depth, 0.3f).OnComplete(stickIn);
    } else {
        Log::Warning("no stick in the scene; the freeze starts without it");
        stickIn();
    }
    DestoryEmitters();
}

// --- The hold ---

void GameManager::FreezeStart() {
    // Starts or resumes a hold. Clearing isReduceFreezing stops ReduceSnapperBakeTime from
    // draining the clock, which keeps the time left from an earlier press.
    if (GameScene::instance) GameScene::instance->IncreaseFire(true);
    if (IsMakeSnapperBake()) SnapperBakeFireUp();
    isReduceFreezing = false;
}

// Runs for each held frame and adds its time to openMouldTimer. Below the limit it updates the
// progress display and shakes the mould; at the limit it opens the mould without waiting for the
// lift.
void GameManager::Freezing() {
    if (IsMakeSnapperBake()) SnapperBakeHeat();
    const float dt = Time::deltaTime();
    timer += dt;
    if (timer > kHoldHapticPeriod) {
        Haptics::Feedback(0.5f);
        // The same timer is compared with duration in MouldShake, so this reset restarts that
        // count too.
        timer = 0;
    }
    // The countdown is refilled at the end of one frame and heard at the start of the next, which
    // gives one sound about every 0.7 s. A lift does not reset it, so a new press continues the
    // count.
    if (audioTimer >= kAudioPeriod) PlaySfx(&AudioManager::mouldShake);
    audioTimer -= dt;
    if (audioTimer <= 0) audioTimer = kAudioPeriod;
    tapPanel->holdToFreeze->gameObject()->SetActive(false);

    openMouldTimer += dt;
    // A limit of zero or less skips this block, and the mould opens on the first held frame.
    if (openMouldMaxTimer > 0 && openMouldTimer < openMouldMaxTimer) {
        const float r = openMouldTimer / openMouldMaxTimer;
        if (IsMakeSnapperBake()) GameScene::instance->SetCooktopProgress(r);
        if (!IsMakeSnapperBake()) tapPanel->SettingOpenMouldTimeSlider(r);
        if (r > openMouldPerfectValue && !IsMakeSnapperBake()) {
            // Past the perfect mark the mould stops shaking; the marker grows once.
            if (isIncreaseScale) return;
            // Only later frames take the return above. The first frame past the mark falls
            // through, so the check below still runs even if one long frame jumped over both
            // marks.
            isIncreaseScale = true;
            if (auto* slider = tapPanel->OpenMouldSliderParent->GetComponent<MouldSliderController>()) {
                slider->IncreaseScale();
            }
        }
        // With a front-good mark of 0.6, a ratio of 0.595 leaves 0.005, which is under the slack,
        // and opening is allowed. The flag stays set even if the clock drains afterwards.
        if (openMouldFrontGoodValue - r < kCanOpenSlack) isCanOpenMould = true;
        MouldShake();
        return;
    }
    // The clock reached its limit, which lies past every mark: the mould opens by itself.
    isCanOpenMould = true;
    // Leaving Freezing first means the lift that follows no longer matches that phase and cannot
    // release the food a second time.
    EnterPhase(GamePhase::Waiting);
    FreezingClick();
}

// The lift either releases the food or leaves the clock to drain. With a limit of 5 s and a
// front-good mark of 0.6, lifting at 3.2 s gives 0.64 and releases; lifting at 2.5 s gives 0.5 and
// pauses.
void GameManager::FreezingUp() {
    MouldShakeUp();
    if (foodLine && foodLine->lift) foodLine->lift(*this);
    // A release before the front-good mark only pauses: the next press goes on from here.
    if (openMouldMaxTimer > 0 && openMouldFrontGoodValue < openMouldTimer / openMouldMaxTimer) {
        FreezingClick();
    }
    if (GameScene::instance) GameScene::instance->IncreaseFire(false);
}

void GameManager::MouldShake() {
    if (!IsMakePopsicle()) return;
    douDongFx->SetActive(true);
    Transform& t = *MouldShakePos;
    const float offset = t.position().x - mouldOriginPos.x;
    // With steps of 0.05 the offset runs 0.05, 0.10, then turns back to 0.05. The slack matters
    // when the float sum lands just under 0.1: without it the mould would take one more step
    // outwards.
    if (std::abs(offset) >= kShakeLimit - kShakeLimitSlack) MouldShakeDirection = -MouldShakeDirection;
    const float step = MouldShakespeed * MouldShakeDirection;
    t.SetPosition(t.position() + Vec3(step, 0, 0));
    Vec3 euler = t.eulerAngles();
    // The same number serves as a shift in world units and as a tilt in degrees, so the mould
    // leans the way it moves. It is a step per call, not per second.
    euler.z += step;
    t.SetEulerAngles(euler);
    if (timer > duration) {
        Haptics::Feedback(0.5f);
        timer = 0;
    }
}

// Ends the swing by snapping the mould to its rest place, whatever its offset, and lets the clock
// start to drain.
void GameManager::MouldShakeUp() {
    isReduceFreezing = true;
    douDongFx->SetActive(false);
    MouldShakePos->SetPosition(mouldOriginPos);
    MouldShakePos->SetEulerAngles(Vec3(0));
}

// Drains the clock while no finger holds, at the rate the hold filled it. Despite the name it is
// not limited to the taiyaki: the slider follows for other foods too. The last step may end
// slightly below zero, after which the guard stops it.
void GameManager::ReduceSnapperBakeTime() {
    if (!isReduceFreezing || openMouldTimer <= 0) return;
    openMouldTimer -= Time::deltaTime();
    if (openMouldMaxTimer <= 0) return;
    // The cooktop's marker and the slider run back together.
    const float r = openMouldTimer / openMouldMaxTimer;
    if (IsMakeSnapperBake()) GameScene::instance->SetCooktopProgress(r);
    tapPanel->SettingOpenMouldTimeSlider(r);
}

// --- The release ---

void GameManager::FreezingClick() {
    // Not clamped here: an automatic opening at 5.01 s of 5 gives 1.002, which is why the
    // celebration below caps it at 1. Without a limit the ratio counts as full.
    const float r = openMouldMaxTimer > 0 ? openMouldTimer / openMouldMaxTimer : 1.0f;
    auto& store = Store::Get();
    if (IsMakeSnapperBake()) {
        const int degree = SnapperBakeRules::Degree(r, openMouldPerfectValue, openMouldFailValue);
        store.SetInt(G::SNAPPER_BAKE_DEGREE, degree);
        store.SetFloat(G::GAME_CUR_CUIPI_SCORE, SnapperBakeRules::CookingPenalty(degree));
    }
    GameScene* scene = GameScene::instance;
    Transform& holder = *scene->popsiclePos;
    // Detached before it is placed, so that resetting the shaking transform below does not move
    // it.
    holder.SetParent(nullptr, true);
    holder.SetPosition(popsicleOriginPos);
    holder.SetEulerAngles(Vec3(0));
    MouldShakePos->SetPosition(mouldOriginPos);
    MouldShakePos->SetEulerAngles(Vec3(0));
    douDongFx->SetActive(false);
    tapPanel->FinishOpenBtn->SetActive(false);
    if (!isCanOpenMould) return;  // still freezing

    tapPanel->OpenMouldSliderParent->SetActive(false);
    // The food is taken out its own way.
    if (foodLine && foodLine->release) foodLine->release(*this);
    EnterPhase(GamePhase::FinishOpenMould);

    if (GameObject* title = Instantiate("SpritePrefab/CelebrationText", &tapPanel->transform())) {
        if (auto* celebration = title->GetComponent<CelebrationController>()) {
            celebration->CreatCelebrationValueImage(std::min(r, 1.0f));
        }
    }
    // The taiyaki's design event carries the bake time instead (CreateSnapperBake).
    if (!IsMakeSnapperBake()) {
        SDKManager::LogDesignEvent(GameEventName::OpenMould,
                                   {GameEventParameterName::CurrentLevel, std::to_string(Level()),
                                    GameEventParameterName::EventStatus, "Success"});
    }
    Event(GameEvent::OpenMould, "Success");
}

void GameManager::FogFxAppear() {
    fogFx->SetActive(true);
    if (AudioManager* audio = Audio()) audio->PlaySfx(AudioEffectGroup::Steam, 0, 1);
}

// --- The opening ---

void GameManager::FinishOpenMould() {
    // The opening must run once: a repeat would start the mould's opening, and with it the flight
    // to the guest, again.
    if (isFinishing) return;
    isFinishing = true;
    tapPanel->HoldToOpen->SetActive(false);
    GameScene* scene = GameScene::instance;
    if (popsicle) {
        popsicle->gameObject()->SetActive(true);
        // Under the popsicle, the stick follows its spin in ShowOffPopsicle.
        if (scene->stick) scene->stick->transform().SetParent(&popsicle->transform(), true);
    }
    scene->OpenMouldBase([this] { MouldOpened(); });
    DestoryUnTriggerSeasoning();
}

// Without loaded game data or a record for the stored level the answer is false, and the popsicle
// goes straight to the show-off.
bool GameManager::IsSauceLevel() const {
    const int id = Store::Get().GetInt(G::GAME_CUR_LEVEL_DATA, 1);
    const LevelData* record = G::dc.gd ? G::dc.gd->levelDatasDict.Get(id) : nullptr;
    return record && record->sauceType != 0;
}

void GameManager::MouldOpened() {
    Haptics::Feedback(0.5f);
    PlaySfx(&AudioManager::freezing3);
    tapPanel->targetFoodBg->SetActive(false);
    if (IsSauceLevel()) {
        AddCuiPiPrepare();
        return;
    }
    Transform& holder = *GameScene::instance->popsiclePos;
    // Tilt and lift run together for 0.3 s, then a pause of 0.6 s, so the flight starts at 0.9 s.
    NewSequence()
        .Append(DOLocalRotate(holder, Vec3(0, 0, 15), 0.3f).SetRelative())
        .Join(DOLocalMove(holder, Vec3(0, 0.6f, 0), 0.3f).SetRelative())
        .AppendInterval(0.6f)
        .AppendCallback([this] { FlyToShowOff(); })
        .SetTarget(holder.gameObject());
}

void GameManager::FlyToShowOff() {
    Transform& holder = *GameScene::instance->popsiclePos;
    // The holder arrives after 1 s and starts the show-off while its turn and the camera still
    // have 0.5 s to go. They finish in time, as the show-off moves neither before its own 2 s
    // mark.
    DOLocalMove(holder, Vec3(0, 9.56f, 3.75f), 1.0f).OnComplete([this] { ShowOffPopsicle(); });
    DOLocalMove(mainCamera->transform(), Vec3(0, 12.3f, 5.7f), 1.5f);
    DOLocalRotate(holder, Vec3(0, -90, -40), 1.5f);
}

// --- Show-off and hand-over ---

void GameManager::ShowOffPopsicle() {
    GameScene* scene = GameScene::instance;
    if (IsVipGuest() && specialNpcPopsicleFx && popsicle) {
        specialNpcPopsicleFx->SetActive(true);
        specialNpcPopsicleFx->transform().SetParent(&popsicle->transform(), true);
        Renderer* body = popsicle->body ? popsicle->body->GetComponent<Renderer>() : nullptr;
        specialNpcPopsicleFx->transform().SetPosition(body ? body->bounds().center
                                                           : popsicle->transform().position());
    }
    scene->mouldController->gameObject()->SetActive(false);
    EnterSoildColorPlane->SetActive(false);

    Transform& holder = *scene->popsiclePos;
    SequenceHandle seq = NewSequence();
    seq.AppendInterval(0.1f);
    if (popsicle) {
        seq.Append(DOLocalRotate(popsicle->transform(), Vec3(360, 0, 0), 2.0f, RotateMode::FastBeyond360)
                       .SetRelative());
    } else {
        // Stands in for the spin, so the move below starts at 2.1 s with or without a popsicle.
        seq.AppendInterval(2.0f);
    }
    seq.Append(DOMove(holder, Vec3(0.155f, 8.3f, -2.78f), 1.5f));
    // Inserted at a fixed time, so the turn, the scaling and the camera's return run from 2.0 to
    // 3.5 s, while the appended move ends at 3.6 s and completes the sequence.
    seq.Insert(2.0f, DORotate(holder, Vec3(28.827f, -71.587f, -87.886f), 1.5f));
    // A scale of zero counts as not set; used as it is, it would shrink the popsicle to nothing.
    const float scale = popsicle && popsicle->flyToNpcPosScale != 0 ? popsicle->flyToNpcPosScale : 1.0f;
    seq.Insert(2.0f, DOScale(holder, scale, 1.5f));
    Transform& cam = mainCamera->transform();
    seq.Insert(2.0f, DOMove(cam, origCameraPos, 1.5f));
    seq.Insert(2.0f, DORotate(cam, EulerFromQuat(origCameraRot), 1.5f));
    seq.OnComplete([this] { HandOverPopsicle(); });
    seq.SetTarget(holder.gameObject());
}

void GameManager::HandOverPopsicle() {
    fogFx->SetActive(false);
    GameScene* scene = GameScene::instance;
    // Brings back the mould that ShowOffPopsicle hid, with its lid turned back to zero, before the
    // backdrop goes.
    scene->mouldController->gameObject()->SetActive(true);
    scene->mouldController->lid->transform().SetLocalEulerAngles(Vec3(0));
    scene->ExitSoildColor();
    ExitSoildColor([this] { StartCoroutine(this, ExitSoildColor_()); });
}

}  // namespace df
