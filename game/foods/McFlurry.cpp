// The McFlurry's steps (and the pieces the cone shares): the cup and its taste icons, the soft-serve
// machine's levers, the topping bottles on the shelf and the pieces they pour, and the stirring in the
// churn machine while the soft ice turns into a solid McFlurry.

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataText.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/foods/McCupSetting.h"
#include "game/foods/McEmitterSetting.h"
#include "game/foods/McFlurryRules.h"
#include "game/foods/McFlurryShakeMachineController.h"
#include "game/foods/McSeasoningEmitterController.h"
#include "game/foods/SeasoningController.h"
#include "game/level/GameManager.h"
#include "game/level/TasteInstructionController.h"
#include "game/services/AudioManager.h"
#include "game/ui/ChurnSliderController.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace R = McFlurryRules;

namespace {

constexpr float kTasteTipGrow = 0.8f;
// The McFlurry's taste icons stand one above the other at the cup's tip point, first taste on top.
constexpr float kTasteTipStep = 100.0f;
constexpr float kLeverPull = 100.0f;   // degrees about x at a full pull
constexpr float kLeverReturn = 0.5f;   // seconds
constexpr float kBottleMove = 0.8f;
constexpr float kBottleRestScale = 0.8f;
const Vec3 kBottlePouring(-90, 0, 0);
constexpr float kPointDepth = 3.0f;  // the pouring point's depth in front of the main camera
constexpr float kPointHeight = 3.5f, kConePointHeight = 4.0f;
constexpr float kShakeDrop = 0.3f, kShakeHalf = 0.1f;
constexpr float kSfxInterval = 0.2f;
constexpr float kSettledDamping = 0.9999999f;
constexpr float kWobbleInterval = 0.21f;
constexpr float kWobbleDegrees = 1.0f, kWobbleHalf = 0.1f;
constexpr float kSpinDegrees = 5.0f;
constexpr float kDripInterval = 0.03f;
constexpr float kCreamRetireInterval = 0.02f;
// Up to 3 particles go every 0.02 s, so at most about 150 a second.
constexpr int kCreamRetireBatch = 3;

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

// Shows the image even when it has no text to set; the text is looked for on the first child only.
void SetImageText(Image* image, const std::string& text) {
    if (!image) return;
    image->gameObject()->SetActive(true);
    if (image->transform().childCount() == 0) return;
    if (auto* t = image->transform().GetChild(0)->gameObject()->GetComponent<Text>()) t->text = text;
}

// The churn machine's controller; null while the scene has none.
McFlurryShakeMachineController* ChurnMachine() {
    GameScene* scene = GameScene::instance;
    return scene && scene->mcChurnMachine
               ? scene->mcChurnMachine->GetComponent<McFlurryShakeMachineController>()
               : nullptr;
}

// The machine's switch turned by a share (0 to 1) of its travel.
void TurnChurnSwitch(float share) {
    McFlurryShakeMachineController* machine = ChurnMachine();
    if (machine && machine->switchOnTran)
        machine->switchOnTran->SetLocalEulerAngles(Vec3(0, 0, -180 * share));
}

// Either the level's type or the food being made is enough to count as a cone level.
bool IsConeLevel(const GameManager& gm) {
    return gm.globalLevelData.type == static_cast<int>(TargetFood::ConeIceCream) || gm.IsMakeConeIceCream();
}

void RegisterMethods() {
    // The static local makes the registration run once, although ShowMcTaste and
    // CreateMcFlurrySeasoning both ask for it on each call.
    static const bool registered = [] {
        Methods::Register("ChooseToShakeBtn", &GameManager::ChooseToShakeBtn);
        Methods::Register("CreateMcFlurrySeasoning", &GameManager::CreateMcFlurrySeasoning);
        return true;
    }();
    (void)registered;
}

}  // namespace

McEmitterSetting* GameManager::McMachine() const {
    // The machine is looked up through the scene on each call, so callers get null, not a stale
    // pointer, when the scene has none.
    GameScene* scene = GameScene::instance;
    return scene && scene->mcEmitterMachine ? scene->mcEmitterMachine->GetComponent<McEmitterSetting>() : nullptr;
}

McCupSetting* GameManager::McFlurryCup() const {
    // This is the McFlurry's cup on a cone level too, unlike cupSetting, which ShowMcTaste points
    // at the cone's container there.
    GameScene* scene = GameScene::instance;
    return scene && scene->mcCup ? scene->mcCup->GetComponent<McCupSetting>() : nullptr;
}

Transform* GameManager::GetCurMcSeasoningBottle() const {
    return curMcSeasoningBottle ? &curMcSeasoningBottle->transform() : nullptr;
}

// --- Cup set-up ---

void GameManager::ShowMcTaste() {
    // Picks the cup for this food, puts one icon per taste over it, and stores the order and the
    // seconds per taste for the pouring that follows.
    RegisterMethods();
    GameScene* scene = GameScene::instance;
    GameObject* cup = scene ? (IsMakeConeIceCream() ? scene->coneIceCreamContainer : scene->mcCup) : nullptr;
    McCupSetting* setting = cup ? cup->GetComponent<McCupSetting>() : nullptr;
    if (!setting) {
        Log::Error("the level scene has no ", IsMakeConeIceCream() ? "cone container" : "McFlurry cup",
                   "; the level cannot go on");
        return;
    }
    // The later steps (stars, drips, the spinning centre) reach the cup through cupSetting, so it
    // has to be set before any of them runs.
    cupSetting = setting;
    curModelBase = setting;

    const GameData& gd = *G::dc.gd;
    const std::vector<std::string> ids = Split(levelData.tasteOrder, ',');
    Transform* tipsParent = TasteInstructionParent ? &TasteInstructionParent->transform() : nullptr;
    Transform* tipPoint = setting->GetTasteTipsPos();
    for (int i = 0; i < static_cast<int>(ids.size()); ++i) {
        // Each cone taste needs its own icon height. Running out of heights ends the set-up here,
        // before the order is stored or the emitter is scheduled.
        if (IsMakeConeIceCream() && i >= static_cast<int>(levelData.tasteTipsHeights.size())) {
            Log::Error("请配置levelData.tasteTipsHeights");
            return;
        }
        GameObject* tip = Instantiate("SpritePrefab/TasteInstructionVertical", tipsParent);
        if (!tip) break;
        // An id that is not a number, or has no row for this water type, still gets an icon
        // object, but its picture is not set.
        const auto id = ParseInt(ids[i]);
        const TasteBase* taste = id ? gd.tastesDict.Get({curWaterType, *id}) : nullptr;
        auto* instruction = tip->GetComponent<TasteInstructionController>();
        if (instruction && taste) instruction->SetIcon(taste->tasteName);
        Transform& t = tip->transform();
        if (mainCamera && tipPoint) {
            // The icons are placed in screen coordinates, so the cup's world point is projected
            // first and its depth dropped.
            const Vec3 screen = mainCamera->WorldToScreenPoint(tipPoint->position());
            t.SetPosition(Vec3(screen.x, screen.y, 0));
        }
        // All the McFlurry's icons would share the one point: they are stacked instead, in pour order.
        const float lift = IsMakeConeIceCream() ? levelData.tasteTipsHeights[i]
                                                : kTasteTipStep * static_cast<float>(ids.size() - 1 - i);
        // With three McFlurry tastes the lifts are 200, 100 and 0, so the first to be poured
        // stands highest. The lift is added after the projection because it is in the icon
        // parent's local units.
        t.SetLocalPosition(t.localPosition() + Vec3(0, lift, 0));
        t.SetLocalScale(Vec3(0));
        DOScale(t, 1.0f, kTasteTipGrow);
    }
    auto& store = Store::Get();
    store.SetString(G::GAME_CUR_TASTE, levelData.tasteOrder);
    store.SetInt(G::GAME_RESULT_MODEL, 1);
    // The call is delayed, so the arrays filled below are ready before SetInvokeEmitter runs.
    Invoke(this, "SetInvokeEmitter", 0.2f, [this] { SetInvokeEmitter(); });

    const int count = static_cast<int>(ids.size());
    emitterPosXZ.assign(count, Vec2(11, 1.1f));
    // The list is cleared but does not shrink: with 5 entries and 2 tastes it keeps 5, and the
    // last three stay 0.
    EmitterTimes.assign(std::max<std::size_t>(EmitterTimes.size(), ids.size()), 0.0f);
    for (int i = 0; i < count; ++i) {
        // The cone takes its seconds from the level's curve times, with 0 for a taste that has
        // none; each McFlurry taste gets 3.
        EmitterTimes[i] = IsMakeConeIceCream()
                              ? (i < static_cast<int>(levelData.curveTimes.size()) ? levelData.curveTimes[i] : 0.0f)
                              : 3.0f;
    }
}

// --- Levers ---

Routine GameManager::ResetMcEmitterCaozuotai(Vec3 origin) {
    // Eases the lever back to upright after a pull while running emitterTimer down. The machine is
    // held by a handle and checked again after each wait, since it can be gone by the next frame.
    McEmitterSetting* machine = McMachine();
    if (!machine || !machine->GetCurCaoKao()) co_return;
    Handle<McEmitterSetting> lever(machine);
    const Vec3 from(origin.x, 0, 0);
    float elapsed = 0;
    for (;;) {
        if (!lever || !lever->GetCurCaoKao()) co_return;
        const Vec3 now = lever->GetCurCaoKao()->eulerAngles();
        // Both conditions must hold: a lever already upright still waits here until emitterTimer
        // has run out.
        if (now == Vec3(0) && emitterTimer <= 0) co_return;
        co_await NextFrame{};
        const float dt = Time::deltaTime();
        elapsed += dt;
        emitterTimer -= dt;
        // The cap at 1 makes the last angle exactly zero, which the comparison above relies on.
        // From a pull of 100 degrees, 0.25 s gives a share of 0.5 and an angle of 50.
        const float f = std::min(1.0f, elapsed / kLeverReturn);
        if (lever) lever->RotateCaokong(from * (1 - f));
    }
}

// --- Topping bottles ---

void GameManager::CreateMcFlurrySeasoning() {
    RegisterMethods();
    const GameData& gd = *G::dc.gd;
    const std::vector<McSeasonings>& table = gd.mcSeasonings;
    const int n = static_cast<int>(table.size());
    // Three different rows are drawn below; with two or fewer the drawing loop could not end.
    if (n <= 2) {
        Log::Error("佐料数量不足3个，请添加配置");
        return;
    }
    auto& store = Store::Get();
    // Links a bottle's name to the model of its pieces. PourMcSeasoningPiece and McStirringSetUp
    // later read it back knowing only the bottle object's name.
    auto remember = [&store](const McSeasonings& r) {
        store.SetString(G::GAME_MC_SEASONING + r.seasoningBottleName, r.seasonModelName);
    };
    std::vector<const McSeasonings*> held;
    while (held.size() < 3) {
        const McSeasonings* r = &table[Random::Range(0, n)];
        // A row drawn twice is thrown back, so the three bottles come from three different rows.
        if (std::find(held.begin(), held.end(), r) != held.end()) continue;
        held.push_back(r);
        remember(*r);
    }
    // The topping the level asks for has to be on the shelf, whatever was drawn.
    const auto own = std::find_if(held.begin(), held.end(),
                                  [&](const McSeasonings* r) { return r->id == levelData.seasoningId; });
    if (own == held.end()) {
        if (const McSeasonings* level = gd.mcSeasoningDict.Get(levelData.seasoningId)) {
            // It takes the place of a random one of the three. As it was not among them, no bottle
            // appears twice.
            held[Random::Range(0, 3)] = level;
            remember(*level);
        }
    }
    GameScene* scene = GameScene::instance;
    Transform* slots = scene ? scene->mcSeasonBottleParent : nullptr;
    for (int i = 0; i < 3; ++i) {
        Transform* slot = slots && i < slots->childCount() ? slots->GetChild(i) : nullptr;
        GameObject* bottleObject = Instantiate("McSeasoningBottle/" + held[i]->seasoningBottleName, slot);
        if (bottleObject) bottleObject->transform().SetLocalScale(Vec3(kBottleRestScale));
        curSeasoningBottles[i] = bottleObject;
    }
    EnterPhase(GamePhase::AddMcSeasoning);
    if (tapPanel) {
        SetImageText(tapPanel->chooseAnyDipBg,
                     L::_(IsMakeConeIceCream() ? "CHOOSE ANY ACCESSORY" : "CHOOSE A ACCESSORY"));
        if (IsMakeConeIceCream()) tapPanel->toShake(true);  // toppings are optional on the cone
    }
    if (os) {
        // The poured soft ice holds still while the toppings fall on it.
        os->parameters().damping = kSettledDamping;
        os->CommitParameters();
    }
}

void GameManager::RayToSelectSeasoningBottle() {
    // While a replacement bottle is on its way the lock is set, and taps on the shelf are ignored
    // until it arrives.
    if (!mainCamera || !userInput || isCanNotClickNextMcBottle) return;
    RaycastHit hit;
    if (!Physics::RaycastFromScreen(*mainCamera, userInput->GetScreenPos(), hit) || !hit.collider) return;
    // Bottles are matched by base name, not by object, so the collider that was hit must sit on an
    // object named like its bottle.
    const std::string hitName = R::BaseName(hit.collider->gameObject()->name());
    GameObject* picked = nullptr;
    for (const Handle<GameObject>& bottleObject : curSeasoningBottles) {
        if (bottleObject && R::BaseName(bottleObject->name()) == hitName) picked = bottleObject.get();
    }
    if (picked) SelectBottle(*picked);
}

void GameManager::SelectBottle(GameObject& picked) {
    McCupSetting* cup = McFlurryCup();
    // Tapping the bottle already in use changes nothing, so it does not fly in again.
    if (!cup || !cup->mcSeasoningPoint || curMcSeasoningBottle.get() == &picked) return;
    // Copied before a replacement resets the point below, so the new bottle heads for where the
    // point was last left.
    Vec3 target = cup->mcSeasoningPoint->position();
    if (globalLevelData.type == static_cast<int>(TargetFood::ConeIceCream)) {
        target += Vec3(0, 0.5f, 0);
        Log::Info("酱料上移");
    }
    const bool replacing = static_cast<bool>(curMcSeasoningBottle);
    if (replacing) {
        cup->mcSeasoningPoint->SetLocalPosition(cup->originSeasoningPos);
        // Clearing this stops AddMcSeasoning from pouring while the bottles change places; the
        // arrival callback sets it again.
        isSelectMcBottle = false;
        isCanNotClickNextMcBottle = true;
        Transform& old = curMcSeasoningBottle->transform();
        // The bottle is still a child of its shelf slot, so a local position of zero is its
        // resting place.
        DOLocalMove(old, Vec3(0), kBottleMove);
        DOScale(old, kBottleRestScale, kBottleMove);
        DOLocalRotate(old, Vec3(0), kBottleMove);
    }
    // Set at once, not on arrival, so that a second tap on the same bottle is caught by the check
    // at the top.
    curMcSeasoningBottle = &picked;
    Transform& t = picked.transform();
    // The move may outlast the manager, so its callback goes through a handle.
    Handle<GameManager> self(this);
    DOMove(t, target, kBottleMove).OnComplete([self] {
        if (!self) return;
        self->isSelectMcBottle = true;
        self->isCanNotClickNextMcBottle = false;
    });
    // The first bottle keeps its shelf size; one that replaces another grows to full size.
    if (replacing) DOScale(t, 1.0f, kBottleMove);
    DOLocalRotate(t, kBottlePouring, kBottleMove);
}

void GameManager::AddMcSeasoning() {
    // Runs once per frame of pouring, and only after the chosen bottle has arrived. The bottle is
    // moved first, so the pieces made afterwards leave from its new place.
    if (!isSelectMcBottle || !curMcSeasoningBottle) return;
    if (IsMakeMcFlurry()) isCanNotSelectNextBottle = true;  // the first bottle poured is the only one
    McSeasoningShake();
    CreateMcSeasoning();
    mcSeasoningSfxDuration += Time::deltaTime();
    if (mcSeasoningSfxDuration > kSfxInterval) {
        if (AudioManager* audio = AudioManager::instance.get()) {
            // The first two bottles share one rattle and the others use another; the timer above
            // limits it to about five a second.
            const std::string name = R::BaseName(curMcSeasoningBottle ? curMcSeasoningBottle->name() : "");
            audio->PlaySfx(name == "1" || name == "2" ? audio->shakeMDou : audio->shakeCaoMei, 0, 1);
        }
        mcSeasoningSfxDuration = 0;
    }
}

void GameManager::McSeasoningShake() {
    const float dt = Time::deltaTime();
    // The timer runs up to shakeZMaxInterval and back down to 0, giving the back-and-forth sweep
    // used for the cone's z below.
    shakeZIntervalTimer += isShakeUpMcSeasoning ? -dt : dt;
    if (shakeZIntervalTimer > shakeZMaxInterval) isShakeUpMcSeasoning = true;
    if (shakeZIntervalTimer < 0) isShakeUpMcSeasoning = false;

    McCupSetting* cup = McFlurryCup();
    if (!cup || !cup->mcSeasoningPoint || !curMcSeasoningBottle) return;
    Transform& point = *cup->mcSeasoningPoint;
    // The bottle takes the point's place before the point moves to the finger, so it trails the
    // finger by one call.
    curMcSeasoningBottle->transform().SetPosition(point.position());
    if (mainCamera && userInput) {
        const Vec2 finger = userInput->GetScreenPos();
        point.SetPosition(mainCamera->ScreenToWorldPoint(Vec3(finger.x, finger.y, kPointDepth)));
    }
    const bool cone = IsConeLevel(*this);
    Vec3 local = point.localPosition();
    // The finger may be anywhere on the screen; the limits keep the bottle within 1 unit of the
    // cup's middle and at a fixed height.
    local.x = std::clamp(local.x, -1.0f, 1.0f);
    local.y = cone ? kConePointHeight : kPointHeight;
    // On the cone the bottle sweeps in depth: the timer at 0, half and full gives -0.5, 0 and 0.5,
    // so toppings spread from front to back.
    local.z = cone ? -0.5f + (shakeZIntervalTimer / shakeZMaxInterval) : 0.0f;
    point.SetLocalPosition(local);

    intervalMcShaking += dt;
    if (intervalMcShaking >= R::kBottleShakeInterval) {
        // The point can be gone when the downward half ends, so the callback checks its own
        // reference before moving it back up.
        TransformRef p(point);
        DOLocalMoveY(point, -kShakeDrop, kShakeHalf).SetRelative().OnComplete([p] {
            if (p) DOLocalMoveY(*p, kShakeDrop, kShakeHalf).SetRelative();
        });
        intervalMcShaking = 0;
    }
}

void GameManager::CreateMcSeasoning() {
    intervalMcSeasoning += Time::deltaTime();
    // Frames add up to one pour event per interval, which keeps the pouring rate from following
    // the frame rate.
    if (intervalMcSeasoning < R::kPourEventInterval) return;
    intervalMcSeasoning = 0;
    ++curAddMcSeasoningCount;
    // The event that reaches the limit pours nothing: with a limit of 50, the first 49 make pieces
    // and the 50th ends the step.
    if (curAddMcSeasoningCount >= AddMcSeasoningCount) {
        // The phase changes before the finish starts, so ChooseToShakeBtn returns early and cannot
        // start a second one.
        EnterPhase(GamePhase::Waiting);
        StartCoroutine(this, AddMcSeasoningFinish());
        return;
    }
    if (!curMcSeasoningBottle) return;
    // The upper bound is excluded, as in the table draw, so an event makes one or two pieces.
    const int pieces = Random::Range(1, 3);
    for (int i = 0; i < pieces; ++i) PourMcSeasoningPiece(curMcSeasoningBottle->transform());
}

void GameManager::PourMcSeasoningPiece(Transform& bottleTransform) {
    const std::string bottleName = R::BaseName(bottleTransform.gameObject()->name());
    const std::string model = Store::Get().GetString(G::GAME_MC_SEASONING + bottleName, "");
    // Each piece gets a holder of its own at the bottle. PushMcSeasoning later slides the holder,
    // and DestorySeasoning hangs it under the cup or destroys it with the piece.
    GameObject* holder = GameObject::Create("McSeasoningHolder");
    holder->transform().SetPosition(bottleTransform.position());
    GameObject* piece = Instantiate("McSeasoningPrefab/" + model, &holder->transform());
    if (!piece) {
        // Without a model there is no piece, and the empty holder would stay in the scene.
        Destroy(holder);
        return;
    }
    // DestorySeasoning goes through this list to sort the pieces, so each one has to be entered.
    mcSeasonings.emplace_back(piece);
    // The bottle's own position serves when it has no marked opening.
    Vec3 opening = bottleTransform.position();
    if (auto* emitter = bottleTransform.gameObject()->GetComponent<McSeasoningEmitterController>();
        emitter && emitter->seasoningEmitterPos) {
        opening = emitter->seasoningEmitterPos->position();
    }
    if (auto* controller = piece->GetComponent<SeasoningController>()) controller->McOnInit(opening);
}

void GameManager::AddMcSeasoningUp() {
    // The player may end the step early only after enough pour events, and only while the topping
    // step still runs.
    if (curAddMcSeasoningCount > R::kPourEventsBeforeShake && gp == GamePhase::AddMcSeasoning && tapPanel)
        tapPanel->toShake(true);
}

void GameManager::ChooseToShakeBtn() {
    if (gp != GamePhase::AddMcSeasoning) return;  // the step already ends (the 50th pour event)
    if (tapPanel && tapPanel->chooseAnyDipBg) tapPanel->chooseAnyDipBg->gameObject()->SetActive(false);
    EnterPhase(GamePhase::Waiting);
    StartCoroutine(this, AddMcSeasoningFinish());
}

void GameManager::PushMcSeasoning(GameObject& piece) {
    // The fluid collider doubles as the mark of a piece not yet pushed, so repeated contacts do
    // not slide it again.
    auto* fluid = piece.GetComponent<FluidCollider>();
    if (!fluid) return;  // pushed already this step
    fluid->SetEnabled(false);
    Destroy(fluid);
    // Physics must let go of the piece, or it would work against the holder's slide below.
    if (auto* body = piece.GetComponent<Rigidbody>()) body->SetKinematic(true);
    McCupSetting* cup = McFlurryCup();
    Transform* holder = piece.transform().parent();
    if (holder && cup && cup->mcSeasoningCenter) {
        const Vec3 d = cup->mcSeasoningCenter->position() - holder->position();
        // A holder exactly at the centre has no direction, and normalizing a zero vector would
        // give invalid numbers.
        const Vec3 dir = glm::length(d) > 0 ? glm::normalize(d) : Vec3(0);
        const float r = Random::Range(0.1f, 0.5f);
        // Only the sideways part of the direction is used; the drop is random. A direction of
        // (0.6, -0.8, 0) with r = 0.2 moves the holder by (0.9, -0.3, 0), towards the centre and
        // slightly down.
        DOMove(*holder, Vec3(dir.x, -r, dir.z) * 1.5f, 0.5f).SetRelative();
    }
    // Marks the piece as landed; DestorySeasoning throws away pieces without it.
    if (auto* controller = piece.GetComponent<SeasoningController>()) controller->isTrigger = true;
}

Routine GameManager::AddMcSeasoningFinish() {
    GameScene* scene = GameScene::instance;
    // The sorting runs alongside the steps below, one piece per frame, while the bottle and shelf
    // move away. Both callers have already entered the Waiting phase.
    StartCoroutine(this, DestorySeasoning());
    if (tapPanel) tapPanel->toShake(false);
    if (curMcSeasoningBottle) {
        Transform& t = curMcSeasoningBottle->transform();
        // A local move still ends in the slot although the slots themselves start to slide away
        // 0.5 s from now.
        DOLocalMove(t, Vec3(0), kBottleMove);
        DOScale(t, kBottleRestScale, kBottleMove);
        DOLocalRotate(t, Vec3(0), kBottleMove);
    }
    co_await WaitForSeconds(0.5f);

    if (scene && scene->mcFlurryShelf) {
        // The scene may be gone when the slide ends, so the callback holds a handle to it.
        Handle<GameScene> s(scene);
        DOMoveZ(scene->mcFlurryShelf->transform(), 2, 0.8f).SetRelative().OnComplete([s] {
            if (!s) return;
            SetActive(s->mcFlurryShelf, false);
            if (s->mcSeasonBottleParent) s->mcSeasonBottleParent->gameObject()->SetActive(false);
        });
    }
    if (scene && scene->mcSeasonBottleParent) DOMoveZ(*scene->mcSeasonBottleParent, 2, 0.8f).SetRelative();
    if (IsMakeMcFlurry()) {
        if (mainCamera) {
            DOMove(mainCamera->transform(), Vec3(0, 11.7f, 6.6f), 0.8f);
            DORotate(mainCamera->transform(), Vec3(21, 180, 0), 0.8f);
        }
        // The camera has to finish its move first: McStirringSetUp attaches the churn machine to
        // it where it then stands.
        co_await WaitForSeconds(0.8f);
        SetActive(scene ? scene->mcChurnMachine : nullptr, true);
        co_await WaitForSeconds(0.15f);
        McStirringSetUp();
        co_await WaitForSeconds(0.1f);
        // A finger already down when the phase begins starts the stirring here, without a new
        // touch.
        if (userInput && userInput->IsTouching() && gp == GamePhase::McShaking) McShakingStart();
        co_return;
    }
    // The cone: its stars, then it is served.
    if (cupSetting) cupSetting->ShowStarFx();
    if (mainCamera) {
        DOMove(mainCamera->transform(), Vec3(0, 11.3f, 5.3f), 0.5f);
        DORotate(mainCamera->transform(), Vec3(22.4f, 180, 0), 0.5f);
    }
    // Leaves the stars on show for two seconds, well after the half-second camera move has ended.
    co_await WaitForSeconds(2.0f);
    if (cupSetting) cupSetting->HideStarFx();
    EnterPhase(GamePhase::Waiting);
    co_await WaitForSeconds(0.5f);
    ServeCup();
}

Routine GameManager::DestorySeasoning() {
    // Two cups are involved: the McFlurry's gives the centre line that pieces are measured from,
    // while the kept pieces hang under the container of the food being made.
    McCupSetting* flurryCup = McFlurryCup();
    GameScene* scene = GameScene::instance;
    GameObject* foodCup = scene ? (IsMakeConeIceCream() ? scene->coneIceCreamContainer : scene->mcCup) : nullptr;
    McCupSetting* foodSetting = foodCup ? foodCup->GetComponent<McCupSetting>() : nullptr;
    const float centreX =
        flurryCup && flurryCup->mcSeasoningCenter ? flurryCup->mcSeasoningCenter->position().x : 0.0f;
    Transform* keepUnder = foodSetting ? foodSetting->mcSeasoningCenter.get() : nullptr;
    // Pieces poured after this starts (none: the phase has left the topping step) are not looked at.
    const std::size_t count = mcSeasonings.size();
    for (std::size_t i = 0; i < count; ++i) {
        // One piece is handled per frame, which spreads the work: 40 pieces take 40 frames.
        co_await EndOfFrame{};
        GameObject* piece = mcSeasonings[i].get();
        // A piece can have been destroyed since it was poured; its handle is then empty.
        if (!piece) continue;
        Transform* holder = piece->transform().parent();
        auto* controller = piece->GetComponent<SeasoningController>();
        // To stay, a piece must have been pushed as landed, lie close enough to the centre line in
        // x, and have a centre to hang under.
        const bool kept = controller && controller->isTrigger && keepUnder &&
                          R::KeepsTopping(piece->transform().position().x, centreX);
        if (kept && holder) {
            // The piece keeps its place in the world but now turns with the centre in
            // CameraShake_, which also removes the kept pieces one by one.
            holder->SetParent(keepUnder, true);
        } else {
            // Destroying the holder takes the piece with it; the piece itself is destroyed only
            // when it has no holder.
            Destroy(holder ? holder->gameObject() : piece);
        }
    }
}

// --- Stirring ---

void GameManager::McStirringSetUp() {
    // Prepares the churn: shows the stirring controls, puts the solid McFlurry in the cup with the
    // chosen topping and colour, and ties the machine to the camera.
    EnterPhase(GamePhase::McShaking);
    GameScene* scene = GameScene::instance;
    if (tapPanel) {
        if (tapPanel->rotateToStir) tapPanel->rotateToStir->gameObject()->SetActive(true);
        if (tapPanel->churnSliderController) tapPanel->churnSliderController->gameObject()->SetActive(true);
    }
    if (!scene || !scene->mcCup) return;
    GameObject* flurry = Instantiate("McFlurry/1", &scene->mcCup->transform());
    if (flurry) {
        const std::string bottleName = R::BaseName(curMcSeasoningBottle ? curMcSeasoningBottle->name() : "");
        const std::string model = Store::Get().GetString(G::GAME_MC_SEASONING + bottleName, "");
        // The model's number picks the topping child, counting from 1: a name with Seasoning3
        // shows child 2 and hides the rest. Without a number all of them stay hidden.
        const std::optional<int> number = R::NumberAfter(model, "Seasoning");
        if (flurry->transform().childCount() > 0) {
            Transform& toppings = *flurry->transform().GetChild(0);
            for (int i = 0; i < toppings.childCount(); ++i)
                toppings.GetChild(i)->gameObject()->SetActive(number && i == *number - 1);
        }
        if (!number) Log::Error("the topping model \"", model, "\" has no number to show in the McFlurry");
        Renderer* renderer = flurry->GetComponentInChildren<Renderer>(true);
        McEmitterSetting* machine = McMachine();
        if (renderer && renderer->material() && machine) {
            // The soft ice's colour: the lever of the last taste poured.
            auto own = renderer->material()->Clone();
            // White remains when no lever in the list is the current one.
            Color lever(1, 1, 1, 1);
            for (int i = 0; i < static_cast<int>(machine->caokongs.size()); ++i)
                if (machine->caokongs[i] == machine->curCaokong) lever = machine->CaokongColor(i);
            own->SetColor(lever);
            renderer->SetMaterial(own);
        }
        // CurMcFlurryScale later works from this same scale, so the McFlurry starts out at its
        // unstirred size.
        flurry->transform().SetLocalScale(originMcFlurryScale);
        curMcFlurry = flurry;
    }
    if (scene->mcChurnMachine && mainCamera) {
        // As the camera's child, the machine shares its wobble and stays still on the screen.
        scene->mcChurnMachine->transform().SetParent(&mainCamera->transform(), true);
        if (auto* animator = scene->mcChurnMachine->GetComponent<Animator>()) animator->SetEnabled(false);
    }
}

void GameManager::McShakingStart() {
    // The switch may still be turning back from the last release; left running, it would pull
    // against SwitchOnAni.
    StopCoroutine(mcMinuSwitchOn);
    // An earlier retiring run is stopped first, so two of them do not advance particleIndex
    // together.
    StopCoroDestoryCream();
    mcDestoryCreamCo = StartCoroutine(this, StartDestoryCream());
    if (tapPanel && tapPanel->rotateToStir) tapPanel->rotateToStir->gameObject()->SetActive(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->stir, 0, 1);
    if (McFlurryShakeMachineController* machine = ChurnMachine()) machine->SetDongdouAni(true);
}

void GameManager::CameraShake() {
    // One frame of stirring: drips, growth, switch and wobble all advance by this frame, and so
    // does the total that ends the step.
    const float dt = Time::deltaTime();
    mcWaterDropTime += dt;
    if (mcWaterDropTime > kDripInterval) {
        if (cupSetting) cupSetting->PlayWaterDropFx(true);
        mcWaterDropTime = 0;
    }
    if (tapPanel && tapPanel->rotateToStir) tapPanel->rotateToStir->gameObject()->SetActive(false);
    CurMcFlurryScale();
    SwitchOnAni();
    CameraShake_();
    mcShakingSumTime += dt;
    if (tapPanel && tapPanel->churnSliderController)
        tapPanel->churnSliderController->SetTimeValue(mcShakingSumTime / R::kStirSeconds);
    // McShakingUp leaves the total as it is, so several short holds add up to the full stirring
    // time.
    if (mcShakingSumTime > R::kStirSeconds) StartCoroutine(this, McShakeFinish());
}

void GameManager::CurMcFlurryScale() {
    mcFlurryScaleTime += Time::deltaTime();
    // The size is worked out from the original scale and the total time, not from the current
    // scale, so rounding does not build up.
    if (curMcFlurry) curMcFlurry->transform().SetLocalScale(R::StirredScale(originMcFlurryScale, mcFlurryScaleTime));
}

void GameManager::SwitchOnAni() {
    // The switch takes one second of stirring for its full travel: 0.5 s gives a share of 0.5, or
    // -90 degrees, and the cap holds it at -180.
    mcFlurrySwitchOnTime = std::min(1.0f, mcFlurrySwitchOnTime + Time::deltaTime());
    TurnChurnSwitch(mcFlurrySwitchOnTime);
}

void GameManager::CameraShake_() {
    Transform* centre = cupSetting ? cupSetting->mcSeasoningCenter.get() : nullptr;
    // The turn is per call, not per second: 60 calls make 300 degrees. The centre and the McFlurry
    // get the same turn, so toppings and ice spin together.
    const Quat spin = QuatFromEuler(Vec3(0, kSpinDegrees, 0));
    if (centre) centre->SetLocalRotation(centre->localRotation() * spin);
    if (curMcFlurry) curMcFlurry->transform().SetLocalRotation(curMcFlurry->transform().localRotation() * spin);
    intercalCameraShake += Time::deltaTime();
    if (intercalCameraShake < kWobbleInterval) return;
    if (mainCamera) {
        const float turn = isNegative ? -kWobbleDegrees : kWobbleDegrees;
        Transform& cam = mainCamera->transform();
        Handle<GameManager> self(this);
        // Each wobble turns the camera 1 degree and then back, and the next one goes the other
        // way. The two halves take 0.2 s and the interval is 0.21 s, so a wobble can end before
        // the next begins.
        DORotate(cam, Vec3(0, turn, 0), kWobbleHalf).SetRelative().OnComplete([self, turn] {
            if (!self || !self->mainCamera) return;
            DORotate(self->mainCamera->transform(), Vec3(0, -turn, 0), kWobbleHalf).SetRelative();
            self->isNegative = !self->isNegative;
        });
    }
    intercalCameraShake = 0;
    // One kept topping disappears into the ice per wobble.
    if (centre && centre->childCount() > 0) Destroy(centre->GetChild(0)->gameObject());
}

void GameManager::McShakingUp() {
    // Letting go pauses the stirring: effects, sound and cream removal stop and the switch turns
    // back, while the total time, the growth and particleIndex are kept for the next hold.
    if (cupSetting) cupSetting->PlayWaterDropFx(false);
    if (McFlurryShakeMachineController* machine = ChurnMachine()) machine->SetDongdouAni(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSfx(audio->stir);
    StopCoroDestoryCream();
    StopCoroutine(mcMinuSwitchOn);
    mcMinuSwitchOn = StartCoroutine(this, MinuSwitchOnTime());
}

Routine GameManager::MinuSwitchOnTime() {
    while (mcFlurrySwitchOnTime > 0) {
        // The switch returns at the speed it came: a share of 0.4 takes 0.4 s.
        mcFlurrySwitchOnTime -= Time::deltaTime();
        TurnChurnSwitch(mcFlurrySwitchOnTime);
        co_await NextFrame{};
    }
}

Routine GameManager::StartDestoryCream() {
    FluidSolver* solver = os;
    if (!solver || solver->actors().empty()) co_return;
    const int count = static_cast<int>(solver->actors()[0].particleIndices.size());
    if (particleIndex > count - 1) co_await NextFrame{};
    for (;;) {
        // The solver and its actors are fetched again after each wait, because the cream can have
        // been removed in the meantime.
        solver = os;
        if (!solver || solver->actors().empty()) co_return;
        const FluidActor& actor = solver->actors()[0];
        const int n = static_cast<int>(actor.particleIndices.size());
        for (int k = 0; k < kCreamRetireBatch; ++k) {
            const int i = particleIndex + k;
            // The bounds check covers a batch that runs past the end, as when there are fewer than
            // 3 particles.
            if (i >= 0 && i < n) solver->SetParticleActive(actor.particleIndices[i], false);
        }
        // With 10 particles the index goes 0, 3, 6 and then 7, where the cap stops it. Particles 0
        // to 8 have been switched off by then, and the last one goes with the emitter destroyed
        // below. The index is a member, so an interrupted run resumes where it stopped.
        particleIndex = std::min(particleIndex + kCreamRetireBatch, std::max(0, n - kCreamRetireBatch));
        if (particleIndex >= n - kCreamRetireBatch) {
            if (FluidEmitter* emitter = solver->ActorEmitter(0)) Destroy(emitter->gameObject());
            co_return;
        }
        co_await WaitForSeconds(kCreamRetireInterval);
    }
}

void GameManager::StopCoroDestoryCream() {
    StopCoroutine(mcDestoryCreamCo);
}

Routine GameManager::McShakeFinish() {
    // Leaving the stirring phase comes first, before the clean-up and the wait below.
    EnterPhase(GamePhase::McChooseGlass);
    AudioManager* audio = AudioManager::instance.get();
    if (audio) audio->StopSfx(audio->stir);
    if (cupSetting) {
        cupSetting->PlayShowFx();
        // The drips stop with the stirring, also when the finger is still down.
        cupSetting->PlayWaterDropFx(false);
    }
    if (audio) audio->PlaySfx(audio->upgrade, 0, 1);
    GameScene* scene = GameScene::instance;
    GameObject* churn = scene ? scene->mcChurnMachine : nullptr;
    if (auto* machine = churn ? churn->GetComponent<McFlurryShakeMachineController>() : nullptr)
        machine->SetDongdouAni(false);
    if (cupSetting && cupSetting->mcSeasoningCenter) {
        // Toppings still hanging under the centre go with it. The reference is emptied as well, so
        // that CameraShake_ finds no centre to turn.
        Destroy(cupSetting->mcSeasoningCenter->gameObject());
        cupSetting->mcSeasoningCenter.reset();
    }
    if (tapPanel && tapPanel->churnSliderController) tapPanel->churnSliderController->gameObject()->SetActive(false);
    DestoryEmitters();
    StopCoroDestoryCream();
    co_await WaitForSeconds(0.5f);
    if (!churn) co_return;
    Handle<GameManager> self(this);
    // The machine moves and shrinks at once, over the same half second, and the glass choice waits
    // for the end of the shrinking.
    DOMoveZ(churn->transform(), -3, 0.5f).SetRelative();
    DOScale(churn->transform(), 0.0f, 0.5f).OnComplete([self] {
        if (!self) return;
        if (self->mainCamera) {
            // The machine is still the camera's child, but it has shrunk to nothing by now, so
            // this move does not sweep it across the view.
            DOMove(self->mainCamera->transform(), Vec3(0, 10.74f, 4.8f), 0.5f);
            DORotate(self->mainCamera->transform(), Vec3(29.8f, 180, 0), 0.5f);
        }
        if (!self->tapPanel) return;
        // The glass buttons are set up before they are shown.
        self->tapPanel->InitGlassUI();
        SetActive(self->tapPanel->GlassButtons, true);
        if (Text* tips = self->tapPanel->glassTips; tips && tips->transform().parent())
            tips->transform().parent()->gameObject()->SetActive(true);
    });
}

}  // namespace df
