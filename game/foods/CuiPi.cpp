// The chocolate dip: the opened popsicle is carried to the bucket, lowered while the finger is down and
// lifted on release; the coating grows to the deepest point that touched sauce.

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fluid/FluidCollider.h"
#include "engine/fluid/FluidEmitter.h"
#include "engine/fluid/FluidParticleRenderer.h"
#include "engine/fluid/FluidSolver.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/data/G.h"
#include "game/foods/SauceSetting.h"
#include "game/level/GameManager.h"
#include "game/level/MouldController.h"
#include "game/level/PopsicleSetting.h"
#include "game/services/GameEvent.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "game/services/Haptics.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "game/ui/TasteRow.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

constexpr float kLowestAnchorY = 7.15f;  // the popsicle descends no further
constexpr float kLineAboveSurface = 0.45f;
constexpr float kScoreTolerance = 0.4f;
constexpr float kScoreDivisor = 3.0f;
constexpr float kChocolateSpeed = 6.0f;
const Vec3 kDipArrival{-3.69f, 10.38f, 1.06f};  // the popsicle anchor over the bucket
const char* const kSauceTag = "test";  // the fluid contact handler counts sauce on objects with this tag

const bool kMethodsRegistered = [] {
    // The panel's finish button of the dip.
    Methods::Register("AddCuiPiFinish", &GameManager::AddCuiPiFinish);
    return true;
}();

Transform& Anchor() {
    return *GameScene::instance->popsiclePos;
}

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

void HideHoldPrompt(TapPanel& panel) {
    panel.HoldToOpen->SetActive(false);
}

}  // namespace

void GameManager::CuiPiCurveInit() {
    keyframs = animationCurve.keys();
    length = static_cast<int>(keyframs.size());
}

float GameManager::GetAnimationCurveValue(float t) const {
    if (length == 0) {
        Log::Warning("Keyframs Length is 0");
        return 0;
    }
    if (t < keyframs[static_cast<std::size_t>(length - 1)].time) {
        return animationCurve.Evaluate(t + Time::deltaTime());
    }
    return 0;
}

float GameManager::CuiPiScore(float surfaceY, float targetLineY) {
    const float m = std::abs(surfaceY - (targetLineY - kLineAboveSurface));
    return m > kScoreTolerance ? std::max(0.0f, m / kScoreDivisor) : 0.0f;
}

// --- Preparation: from the opened mould to the bucket ---

void GameManager::AddCuiPiPrepare() {
    GameScene* scene = GameScene::instance;
    scene->LoadSauce();
    bucket->SetActive(true);
    EnterSoildColorPlane->SetActive(false);
    Store::Get().SetFloat(G::GAME_SAUCE_HEIGHT, 1000.0f);
    sauceLineHeight = 0;
    scene->MainCameraAddParticle({scene->chocolate});
    const Color sauceColor = SauceColor();
    if (auto* look = chocolateEmitter->GetComponent<FluidParticleRenderer>())
        look->particleColor = sauceColor;
    chocolateEmitter->SetSolver(os);
    chocolateEmitter->speed = kChocolateSpeed;
    chocolateEmitter->gameObject()->SetActive(true);
    if (auto* renderer = scene->sauce->GetComponent<Renderer>()) {
        if (renderer->material()) renderer->material()->SetColor(sauceColor);
    }
    if (popsicle && popsicle->body) {
        if (auto* setting = scene->sauce->GetComponent<SauceSetting>()) setting->FitTo(*popsicle->body);
    }
    Transform& holder = Anchor();
    NewSequence()
        .Append(DOLocalRotate(holder, Vec3(0, 0, 15), 0.3f).SetRelative())
        .Join(DOLocalMove(holder, Vec3(0, 0.6f, 0), 0.3f).SetRelative())
        .AppendInterval(0.5f)
        .Append(DOLocalMoveY(holder, 0.5f, 1.0f).SetRelative())
        .AppendCallback([this] { CarryToBucket(); })
        .SetTarget(holder.gameObject());
}

Color GameManager::SauceColor() const {
    const Sauce* sauce = nullptr;
    if (G::dc.gd) {
        const int id = Store::Get().GetInt(G::GAME_CUR_LEVEL_DATA, 1);
        if (const LevelData* level = G::dc.gd->levelDatasDict.Get(id))
            sauce = G::dc.gd->saucesDict.Get(level->sauceType);
    }
    if (!sauce) return Color(0.36f, 0.2f, 0.11f, 1);  // plain chocolate
    return G::ColorFromString(sauce->sauceColor);
}

void GameManager::CarryToBucket() {
    Transform& holder = Anchor();
    Transform& cam = mainCamera->transform();
    const Vec3 move(-3.679f, -1.91f, 1.74f);
    DOLocalMove(cam, move, 1.0f).SetRelative();
    // Framed on the dip: between where the popsicle arrives and the sauce surface. (A fixed turn of
    // -44.21 degrees would look over the bucket from this set's camera.)
    const GameScene& scene = *GameScene::instance;
    const Vec3 to = (cam.parent() ? cam.parent()->TransformPoint(cam.localPosition() + move)
                                  : cam.localPosition() + move);
    const Vec3 surface = (scene.g1->position() + scene.g2->position()) * 0.5f;
    const Vec3 look = (kDipArrival + surface) * 0.5f - to;
    DORotate(cam, EulerFromQuat(glm::quatLookAtLH(glm::normalize(look), Vec3(0, 1, 0))), 1.0f);
    DOLocalRotate(holder, Vec3(0, 90, 90), 1.0f);
    DOLocalMove(holder, kDipArrival, 1.0f).OnComplete([this] { ArriveAtBucket(); });
    tapPanel->shouCuiPiOperate();
}

void GameManager::ArriveAtBucket() {
    if (popsicle && popsicle->targetLine) {
        popsicle->ToggleTargetLine(true);
        GameObject* line = popsicle->targetLine;
        if (auto* renderer = line->GetComponent<Renderer>()) {
            // The pulse is the line's own: the template's material stays as it is.
            MaterialPtr own =
                renderer->material() ? renderer->material()->Clone() : std::make_shared<Material>();
            renderer->SetMaterial(own);
            Material* m = own.get();
            To([m] { return m->color(); }, [m](const Color& c) { m->SetColor(c); },
               TasteRow::HtmlColor("#FFF4A8"), 1.0f, line)
                .SetLoops(-1, LoopType::Yoyo);
        }
        DOScale(line->transform(), 1.2f, 0.25f).SetLoops(2, LoopType::Yoyo);
    }
    EnterPhase(GamePhase::AddCuiPi);
    cuiPiPopsicleTargetY = Anchor().localPosition().y;
}

// --- Pressing and releasing ---

void GameManager::AddCuiPiStart() {
    cuiPiPressStarted = true;
    HideHoldPrompt(*tapPanel);
    if (popsicle && popsicle->body) {
        GameObject* body = popsicle->body;
        if (!body->GetComponent<FluidCollider>()) {
            if (!body->GetComponent<Collider>()) {
                auto* shape = body->AddComponent<MeshCollider>();
                if (auto mesh = body->GetComponent<MeshFilter>()
                                    ? body->GetComponent<MeshFilter>()->sharedMesh()
                                    : nullptr) {
                    shape->SetMesh(*mesh);
                }
            }
            body->AddComponent<FluidCollider>();
        }
        body->SetTag(kSauceTag);
    }
    GameScene::instance->mouldController->gameObject()->SetActive(false);
}

void GameManager::AddCuiPi() {
    // A press that began before the dip (held through the mould opening, or whose mouse release came
    // while no phase polled) brings no start of its own; without one the popsicle would go into the
    // chocolate with no collider, take no sauce, and the dip could never end.
    if (!cuiPiPressStarted) AddCuiPiStart();
    const float dt = Time::deltaTime();
    curveTime += dt;
    timer += dt;
    if (timer > duration) {
        Haptics::Feedback(0.5f);
        timer = 0;
    }
    Transform& holder = Anchor();
    if (holder.localPosition().y > kLowestAnchorY) {
        const float curveDuration = G::dc.gd ? G::dc.gd->userControl.sauceCurveDuration : 0.0f;
        const float fallSpeed = G::dc.gd ? G::dc.gd->userControl.sauceFallSpeed : 0.0f;
        // Without a duration the press is past the curve's end at once.
        const float t = curveDuration > 0 ? curveTime / curveDuration : animationCurve.lastTime();
        float v = GetAnimationCurveValue(t);
        if (v == 0 && length > 0) v = keyframs.back().value;
        // The anchor is turned so that its x axis runs along the dip.
        holder.Translate(Vec3(v * fallSpeed * dt, 0, 0), Space::Self);
    }
    if (popsicle && popsicle->body) popsicle->body->SetTag(kSauceTag);
}

void GameManager::AddCuiPiUp() {
    cuiPiPressStarted = false;
    curveTime = 0;
    auto& store = Store::Get();
    GameScene* scene = GameScene::instance;
    const float y = Anchor().localPosition().y;
    if (store.GetInt(G::GAME_SAUCE_TOUCH, 0) == 1 && y < store.GetFloat(G::GAME_SAUCE_HEIGHT, 1000.0f)) {
        // A new lowest point with sauce on it: the coat reaches down to here.
        scene->sauce->SetActive(true);
        store.SetFloat(G::GAME_SAUCE_HEIGHT, y);
        const float lineY =
            popsicle && popsicle->targetLine ? popsicle->targetLine->transform().position().y : 0.0f;
        sauceLineHeight = lineY;
        const float surfaceY = scene->g1->position().y;
        if (surfaceY > lineY - kLineAboveSurface) {
            EnterPhase(GamePhase::Waiting);
            AddCuiPiFinish();
        } else if (gp != GamePhase::Waiting && !isFinshOpenMould) {
            tapPanel->toAddCuiPi(true);
        }
        if (popsicle) {
            if (scene->extraSauce) Destroy(scene->extraSauce);
            scene->extraSauce = nullptr;
            scene->CuiPiCutOff(popsicle->transform());
            SetActive(scene->extraSauce, true);
        }
    }
    if (popsicle && popsicle->body) {
        if (auto* fluid = popsicle->body->GetComponent<FluidCollider>()) Destroy(fluid);
    }
    StartCoroutine(this, CuiPiGoUp());
}

Routine GameManager::CuiPiGoUp() {
    Transform& holder = Anchor();
    const Vec3 from = holder.localPosition();
    constexpr float kRise = 1.0f;
    float elapsed = 0;
    while (elapsed < kRise) {
        co_await NextFrame{};
        if (isCuiPiMovingDown) co_return;  // pressed again: the rise stops where it is
        elapsed += Time::deltaTime();
        const float f = std::min(1.0f, elapsed / kRise);
        holder.SetLocalPosition(Vec3(from.x, from.y + (cuiPiPopsicleTargetY - from.y) * f, from.z));
    }
}

// --- Finish ---

void GameManager::AddCuiPiFinish() {
    tapPanel->toAddCuiPi(false);
    EnterPhase(GamePhase::Waiting);
    // A finish pressed with the finger still down ends that press.
    isCuiPiMovingDown = false;
    HideHoldPrompt(*tapPanel);
    if (popsicle && popsicle->targetLine) {
        KillTweens(popsicle->targetLine);
        popsicle->ToggleTargetLine(false);
    }
    if (isFinshOpenMould) return;
    isFinshOpenMould = true;
    if (popsicle) GameScene::instance->sauce->transform().SetParent(&popsicle->transform(), true);
    if (Anchor().localPosition().y <= cuiPiPopsicleTargetY) {
        StartCoroutine(this, RiseAndFinish());
    } else {
        AddCuiPiFinish_();
    }
}

Routine GameManager::RiseAndFinish() {
    co_await CuiPiGoUp();
    AddCuiPiFinish_();
}

void GameManager::AddCuiPiFinish_() {
    Transform& holder = Anchor();
    DOLocalRotate(holder, Vec3(0, 90, -110), 1.5f).SetDelay(1.0f).OnComplete([this] {
        bucket->SetActive(false);
    });
    DOLocalMove(holder, Vec3(-3.69f, 9.87f, 3.66f), 1.5f).SetDelay(1.0f);
    DOLocalMove(mainCamera->transform(), Vec3(0, 1, 2), 1.5f).SetRelative().SetDelay(1.0f).OnComplete([this] {
        ShowOffPopsicle();
    });

    // Scored against the line where the coat was made, not where the popsicle has risen to since.
    auto& store = Store::Get();
    const bool coated = store.GetFloat(G::GAME_SAUCE_HEIGHT, 1000.0f) < 1000.0f;
    const float lineY =
        coated ? sauceLineHeight
               : (popsicle && popsicle->targetLine ? popsicle->targetLine->transform().position().y : 0.0f);
    const float surfaceY = GameScene::instance->g1->position().y;
    const float score = CuiPiScore(surfaceY, lineY);
    if (score > 0) store.SetFloat(G::GAME_CUR_CUIPI_SCORE, score);
    const bool perfect = store.GetFloat(G::GAME_CUR_CUIPI_SCORE, 0.0f) == 0.0f;
    const int level = store.GetInt(G::GAME_LEVEL, 1);
    SDKManager::LogDesignEvent(GameEventName::AddChocolateSauce,
                               {GameEventParameterName::CurrentLevel, std::to_string(level),
                                GameEventParameterName::SauceStar, perfect ? "True" : "False"});
    Event(GameEvent::AddChocolateSauce, GameEvent::LevelValue(level, perfect ? "True" : "False"));
}

}  // namespace df
