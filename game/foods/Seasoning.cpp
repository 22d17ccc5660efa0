// The topping step: what follows the pours, the popsicle's shaker and its pieces, the count that ends
// the step, and the overlay the finished popsicle wears.

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/foods/SeasoningController.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/PopsicleSetting.h"
#include "game/services/AudioManager.h"
#include "game/services/Haptics.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"

namespace df {

namespace {

// Where the shaker waits off screen, where it works, and the sideways band the finger steers it in.
const Vec3 kShakerOut(-10, 7, 0.25f);
const Vec3 kShakerIn(0.09f, 7, 0.25f);
const Vec3 kShakerInByButton(0.094f, 7, 0.25f);
constexpr float kShakerSlideTime = 0.8f;
constexpr float kShakerSlideTimeByButton = 2.0f;
constexpr float kBandMinX = -0.7f, kBandMaxX = 0.9f;
constexpr float kSteerDepth = 2.1f;  // in front of the main camera
const Vec3 kHoldPromptPos(0, -429, 0);

// Twice kShakeTime, so a shake has time to go down and come back before the next one starts.
constexpr float kShakeInterval = 0.21f;
constexpr float kShakeDrop = 0.3f;
constexpr float kShakeTime = 0.105f;
constexpr float kBurstInterval = 0.07f;
constexpr float kHapticStrength = 0.5f;
constexpr float kPlayBackDelay = 0.5f;
constexpr int kNextButtonAfter = 3;  // scatter events before the next button is offered

void RegisterMethods() {
    static const bool registered = [] {
        // Invoke finds a method by its name, so the names must be registered before the first
        // delayed call. The static initialiser runs once, however often RegisterMethods is called.
        Methods::Register("InvokePlayBack", &GameManager::InvokePlayBack);
        Methods::Register("AddSeasoning", &GameManager::AddSeasoning);
        Methods::Register("ChooseSeasoningButtonOnClick", &GameManager::ChooseSeasoningButtonOnClick);
        return true;
    }();
    (void)registered;
}

void ShowHoldToScatter(TapPanel& panel) {
    GameObject& prompt = *panel.HoldToOpen;
    prompt.SetActive(true);
    prompt.transform().SetLocalPosition(kHoldPromptPos);
    if (prompt.transform().childCount() > 0) {
        if (auto* text = prompt.transform().GetChild(0)->gameObject()->GetComponent<Text>()) {
            text->text = L::_("HOLD TO SCATTER");
        }
    }
}

void HideHoldPrompt(TapPanel& panel) {
    panel.HoldToOpen->SetActive(false);
}

// One jar shake: down from its rest and back, in the shaker's own frame so that steering meanwhile
// does not leave the jar behind.
void ShakeDown(GameObject* object, const Vec3& rest) {
    if (!object) return;
    Transform& t = object->transform();
    // Starting from the recorded rest keeps a shake that was cut short from leaving the jar lower
    // each time.
    t.SetLocalPosition(rest);
    // The tween must outlive its completion, or there would be nothing to play backwards. Both
    // jars use the same id, so PlayBackwards and KillTweens act on them together.
    DOLocalMoveY(t, rest.y - kShakeDrop, kShakeTime)
        .SetId(G::TWEEN_SEASON_SHAKE)
        .SetAutoKill(false)
        .OnComplete([] { PlayBackwards(G::TWEEN_SEASON_SHAKE); });
}

}  // namespace

// --- After the pours ---

void GameManager::AddSeasoning() {
    RegisterMethods();
    // The step after the pours may be asked for more than once; the flag lets only the first call
    // through, so afterPour cannot run twice.
    if (isAddSeasoningDone) return;
    isAddSeasoningDone = true;
    TasteInstructionParent->SetActive(false);
    tapPanel->TasteTipsGroupShow(false);
    PlayBackwards(G::TWEEN_CHOOSE_WATER);
    // What follows the pours is the food's own step.
    if (foodLine && foodLine->afterPour) foodLine->afterPour(*this);
    tapPanel->toAddSeasoning(false);
}

void GameManager::SlideInSeasoningTray() {
    // The rests are taken before any shake can start, while both jars are still in their
    // undisturbed places.
    RecordShakerRest();
    SeasoningParent->SetActive(true);
    Transform& shaker = SeasoningParent->transform();
    shaker.SetLocalPosition(kShakerOut);
    DOLocalMove(shaker, kShakerIn, kShakerSlideTime)
        .SetId(G::TWEEN_ADD_SEASONING)
        .SetAutoKill(false)
        .OnComplete([this] {
            // The phase changes only when the tray has arrived, so scattering does not begin while
            // it is still sliding in. The tween is kept alive because InvokePlayBack runs it
            // backwards to send the tray out again.
            EnterPhase(GamePhase::AddSeasoning);
            ShowHoldToScatter(*tapPanel);
        });
}

void GameManager::RecordShakerRest() {
    // Local positions are stored because ShakeDown moves the jars within the shaker's frame, which
    // itself moves with the finger.
    seasoningContainerRest = seasoningContainer->transform().localPosition();
    fixedSeasoningRest = fixedSeasoning->transform().localPosition();
}

void GameManager::ChooseSeasoningButtonOnClick(int index) {
    RegisterMethods();
    Store::Get().SetInt(G::GAME_SEASONING, index);
    RecordShakerRest();
    SeasoningParent->SetActive(true);
    Transform& shaker = SeasoningParent->transform();
    shaker.SetLocalPosition(kShakerOut);
    // Waiting covers the two seconds of the slide; its completion callback opens the topping
    // phase.
    EnterPhase(GamePhase::Waiting);
    DOLocalMove(shaker, kShakerInByButton, kShakerSlideTimeByButton)
        .SetId(G::TWEEN_ADD_SEASONING)
        .SetAutoKill(false)
        .OnComplete([this] { EnterPhase(GamePhase::AddSeasoning); });
}

// --- Scattering ---

void GameManager::AddSeasoningStart() {
    RegisterMethods();
    isAddSeasoning = true;
    HideHoldPrompt(*tapPanel);
    // The press itself counts as a scatter event, so short taps also use up the allowance. The
    // press that reaches the limit ends the step without dropping pieces.
    ++curAddSeasonCount;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->shakeNut);
    if (curAddSeasonCount >= AddSeasoningCount) {
        SeasoningCountReached();
        return;
    }
    ScatterSeasoning(Random::Range(8, 12));
}

// Advances the step by one frame: it steers and shakes the shaker, lets CreateSeasoning drop
// pieces when due, and gives haptic feedback on a separate timer. The three timers add up frame
// time independently, so their rhythms do not have to match.
void GameManager::AddSeasoningDone() {
    if (levelData.materialType == 0 && fixedSeasoning->transform().childCount() > 0) {
        fixedSeasoning->transform().GetChild(0)->gameObject()->SetActive(true);
    }
    SeasoningParentShake();
    CreateSeasoning();
    timer += Time::deltaTime();
    if (timer > duration) {
        Haptics::Feedback(kHapticStrength);
        timer = 0;
    }
}

void GameManager::SeasoningParentShake() {
    Transform& shaker = SeasoningParent->transform();
    if (userInput) {
        const Vec2 finger = userInput->GetScreenPos();
        // The finger's point is set in world space first, so that reading localPosition back gives
        // its x in the parent's frame, where the band limits apply.
        shaker.SetPosition(mainCamera->ScreenToWorldPoint(Vec3(finger.x, finger.y, kSteerDepth)));
    }
    // Only the sideways position follows the finger.
    const float x = std::clamp(shaker.localPosition().x, kBandMinX, kBandMaxX);
    // Height and depth are pinned to the working position; a finger far to the right, say at local
    // x 1.4, leaves the shaker at 0.9.
    shaker.SetLocalPosition(Vec3(x, kShakerIn.y, kShakerIn.z));

    intervalShaking += Time::deltaTime();
    if (intervalShaking < kShakeInterval) return;
    intervalShaking = 0;
    // The previous shake is back at rest by now; its finished tweens are dropped so they do not pile up.
    KillTweens(G::TWEEN_SEASON_SHAKE);
    ShakeDown(seasoningContainer, seasoningContainerRest);
    ShakeDown(fixedSeasoning, fixedSeasoningRest);
}

void GameManager::CreateSeasoning() {
    isAddSeasoning = true;
    intervalSeasoning += Time::deltaTime();
    // The timer restarts from zero rather than keeping the remainder, so one long frame yields a
    // single event, not several.
    if (intervalSeasoning < kBurstInterval) return;
    intervalSeasoning = 0;
    ++curAddSeasonCount;
    // With a limit of 10, the tenth event scatters nothing and ends the step; pieces come from the
    // events before it.
    if (curAddSeasonCount >= AddSeasoningCount) {
        SeasoningCountReached();
        return;
    }
    ScatterSeasoning(Random::Range(1, 3));
}

void GameManager::AddSeasoningUp() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->StopSfx(audio->shakeNut);
    // The button appears from the fourth event on. The phase test keeps it hidden when the limit
    // has already moved the game to Waiting, where InvokePlayBack takes over.
    if (curAddSeasonCount > kNextButtonAfter && gp == GamePhase::AddSeasoning) tapPanel->toNext(true);
}

void GameManager::SeasoningCountReached() {
    // Leaving the phase first marks scattering as over during the half second before the tray
    // slides out.
    EnterPhase(GamePhase::Waiting);
    Invoke(this, "InvokePlayBack", kPlayBackDelay);
}

// Closes the step in order: the prompt goes, the tray runs its entry tween in reverse, the next
// button is hidden, and CloseMould carries on.
void GameManager::InvokePlayBack() {
    HideHoldPrompt(*tapPanel);
    PlayBackwards(G::TWEEN_ADD_SEASONING);
    tapPanel->toNext(false);
    CloseMould();
}

const Material_* GameManager::CurSeasoningMaterial() const {
    if (!G::dc.gd) return nullptr;
    // Type 0 has no record of its own here and borrows record 1. The result is null without game
    // data, so callers must check it.
    const int id = levelData.materialType != 0 ? levelData.materialType : 1;
    return G::dc.gd->material_sDict.Get(id);
}

void GameManager::ScatterSeasoning(int count) {
    const Material_* topping = CurSeasoningMaterial();
    if (!topping) {
        Log::Error("no topping record ", levelData.materialType, " for the shaker; nothing is scattered");
        return;
    }
    const std::string path = "SeasoningPrefab/" + topping->modelName;
    // Checked once before the loop, so a missing template gives one warning instead of one for
    // each piece.
    if (!Resources::FindTemplate(path)) {
        Log::Warning("no topping template ", path, "; nothing is scattered");
        return;
    }
    const Vec3 from = SeasoningParent->transform().position();
    for (int i = 0; i < count; ++i) {
        GameObject* piece = Instantiate(path);
        if (!piece) return;
        // The list lets DestoryUnTriggerSeasoning hide pieces later and CreateSeasoningOverlay
        // destroy them.
        seasonings.emplace_back(piece);
        TintSeasoning(*piece);
        if (auto* controller = piece->GetComponent<SeasoningController>()) controller->OnInit(from);
    }
}

void GameManager::TintSeasoning(GameObject& piece) {
    GameScene* scene = GameScene::instance;
    if (!scene) return;
    const int index = Random::Range(0, static_cast<int>(scene->cameraBackground.size()));
    auto* renderer = piece.GetComponent<Renderer>();
    if (!renderer || !renderer->material()) return;
    // One copy per colour: every piece of that colour shares it, so the pile stays a few materials.
    const MaterialPtr base = renderer->material();
    // The key pairs the base material with the colour index. Looking it up creates an empty entry,
    // which the reference fills on first use.
    MaterialPtr& tinted = seasoningMaterials[{base.get(), index}];
    if (!tinted) {
        tinted = base->Clone();
        tinted->SetColor("_Color", scene->cameraBackground[index]);
    }
    renderer->SetMaterial(tinted);
}

// --- The opening ---

void GameManager::DestoryUnTriggerSeasoning() {
    // Pieces whose controller has not set isTrigger are only deactivated. They stay in the list
    // until CreateSeasoningOverlay destroys them.
    for (const auto& piece : seasonings) {
        if (!piece) continue;
        auto* controller = piece->GetComponent<SeasoningController>();
        if (!controller || !controller->isTrigger) piece->SetActive(false);
    }
}

// Picks the overlay's density label from the event count. With a reference of 50, counts up to 10
// give "20", 11 to 40 give "50", and 41 upwards give "80".
std::string GameManager::SeasoningDegree(int count, int referenceCount) {
    // count <= N/5 and count <= 4N/5, in whole numbers.
    if (count * 5 <= referenceCount) return "20";
    if (count * 5 <= referenceCount * 4) return "50";
    return "80";
}

// Replaces the loose pieces with one ready-made overlay on the popsicle. The pieces are removed
// before the checks, so they are gone even when the result is null.
GameObject* GameManager::CreateSeasoningOverlay() {
    for (const auto& piece : seasonings) {
        if (piece) Destroy(piece.get());
    }
    seasonings.clear();
    if (!isAddSeasoning || !popsicle) return nullptr;
    const Material_* topping = CurSeasoningMaterial();
    if (!topping) return nullptr;
    // For example, model name "Model3" with 41 of 50 events and topping id 2 ends in
    // "Model3_80_2".
    const std::string path =
        "SeasoningPrefab/PopsicleSeasoning_/" + Store::Get().GetString(G::GAME_MODEL_NAME, "") + "_" +
        SeasoningDegree(curAddSeasonCount, AddSeasoningCount) + "_" + std::to_string(topping->id);
    if (!Resources::FindTemplate(path)) {
        Log::Warning("no topping overlay ", path);
        return nullptr;
    }
    // As a child of the popsicle at local zero, the overlay follows its movements.
    GameObject* overlay = Instantiate(path, &popsicle->transform());
    if (overlay) overlay->transform().SetLocalPosition(Vec3(0));
    return overlay;
}

}  // namespace df
