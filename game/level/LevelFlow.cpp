// The level's life after set-up: the per-frame work, the hand-over to the guest, the result
// sequence, and leaving the level for the next one or a retry.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/data/G.h"
#include "game/data/RewardLevelManage.h"
#include "game/data/Scenes.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/PhaseTable.h"
#include "game/services/AudioManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/Emoji.h"
#include "game/world/GameScene.h"
#include "game/world/Guest.h"
#include "game/world/Guests.h"

namespace df {

namespace {

// Without a RewardLevelManage instance the level counts as an ordinary one.
bool IsRewardLevel() { return RewardLevelManage::_instance && RewardLevelManage::_instance->isRewardLevel; }

std::string LevelNumber() { return std::to_string(Store::Get().GetInt(G::GAME_LEVEL, 1)); }

}  // namespace

// Copies the choice into the manager's own fields. Dereferencing the record needs no check,
// because ChooseLevel returns true only with a non-null levelData. On failure the fields keep
// their old values and dataError goes to the choice to be filled.
bool GameManager::GameDataInit() {
    if (!dataReady) return false;
    LevelChoice choice;
    if (!ChooseLevel(G::dc, RewardLevelManage::_instance, choice, &dataError)) return false;
    globalLevelData = choice.globalLevelData;  // empty on a retry
    curTargetFood = choice.curTargetFood;
    curWaterType = choice.curWaterType;
    levelData = *choice.levelData;
    return true;
}

// Must follow GameDataInit, since the timing is chosen from curTargetFood and levelData. The
// values pass through a local struct, so a failed choice changes none of the mould timing fields,
// and the timer restarts at 0 only on success.
bool GameManager::InitOpenMouldTiming() {
    OpenMouldTiming timing;
    if (!ChooseOpenMouldTiming(G::dc, curTargetFood, levelData, timing, &dataError)) return false;
    openMouldMaxTimer = timing.openMouldMaxTimer;
    openMouldFrontGoodValue = timing.openMouldFrontGoodValue;
    openMouldPerfectValue = timing.openMouldPerfectValue;
    openMouldBackGoodValue = timing.openMouldBackGoodValue;
    openMouldEndBackGoodValue = timing.openMouldEndBackGoodValue;
    openMouldFailValue = timing.openMouldFailValue;
    openMouldTimer = 0;
    return true;
}

// --- Every frame ---

void GameManager::Update() {
    // A manager that is no longer the current instance, or whose level is not ready, does no work
    // for the frame.
    if (instance != this || !levelReady) return;
    clearTimer();
    CountTimerPlayAd();
    // The two timer calls above run even without an input object; the phase work below does not.
    if (!userInput) return;
    // The row of the phase this frame began in, even if the poll changes the phase.
    const PhaseRow& row = PhaseTable::Row(foodLine, gp);
    // The order within a frame is fixed: the phase's own step, then the touch poll, then the step
    // that may depend on what the poll did. Each of the three is optional in the table.
    if (row.frame) row.frame.run(*this);
    if (row.poll != TouchPoll::None) userInput->UserControl(row.poll == TouchPoll::AcceptInterface);
    if (row.afterPoll) row.afterPoll.run(*this);
}

// --- Hand-over and result ---

void GameManager::ExitSoildColor(std::function<void()> callback) {
    // The guests were hidden when the mould choice opened, so they must be active again before the
    // current guest prepares to eat. The food's own hand-over comes next, and the caller's
    // callback runs after both.
    guests->gameObject()->SetActive(true);
    if (curGuest) curGuest->EatPopsiclePrepare();
    if (foodLine && foodLine->handOver) foodLine->handOver(*this);
    if (callback) callback();
    RenderSettings::SetShadowDistance(50);
}

// Plays the result as a timed sequence: the victory sound, the star count and faces, the guest
// eating, then the result panel. The waits of 0.5, 0.5, 1.5 and 0.5 seconds put the panel about 3
// seconds after the start.
Routine GameManager::ExitSoildColor_() {
    auto& store = Store::Get();
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->victory, 0, 1);
    co_await WaitForSeconds(0.5f);
    // For these two foods the spoon and the glass earn one star together: both results must be 1,
    // and one alone adds nothing. The sum is stored before it is read below, so the faces and
    // later readers see the same count.
    if ((IsMakeMcFlurry() || IsMakeConeIceCream()) && store.GetInt(G::GAME_RESULT_SPOON, 0) == 1 &&
        store.GetInt(G::GAME_RESULT_GLASS, 0) == 1) {
        store.SetInt(G::GAME_RESULT_STAR, store.GetInt(G::GAME_RESULT_STAR, 0) + 1);
    }
    const int stars = store.GetInt(G::GAME_RESULT_STAR, 0);
    // The clamp keeps a count of 4 at Wink (3) instead of letting it reach Shock, which is not a
    // star result.
    if (curGuest) curGuest->SetExpression(static_cast<Expression>(std::clamp(stars, 0, 3)));
    emojiBox->SetExpression(std::clamp(stars, 0, 3));
    co_await WaitForSeconds(0.5f);
    if (curGuest) curGuest->EatPopsicleStart();
    co_await WaitForSeconds(1.5f);
    GameScene* scene = GameScene::instance;
    if (IsMakeMcFlurry()) FindAllSubObjectToChangeLayer(scene->mcCup->transform(), "targetMcFlurry2");
    if (IsMakeConeIceCream()) {
        FindAllSubObjectToChangeLayer(scene->coneIceCreamContainer->transform(), "targetConeIceCream2");
    }
    tapPanel->OnResult();
    co_await WaitForSeconds(0.5f);
    ResultPanelShow();
}

// Lets the food show its result first, then brings back the food camera and the light's stored
// rotation and hides the emoji. The completion events go out here, before NextLevel can raise the
// level number, so they name the level just played.
void GameManager::ResultPanelShow() {
    if (foodLine && foodLine->showResult) foodLine->showResult(*this);
    foodCamera->gameObject()->SetActive(true);
    MainLight->transform().SetLocalRotation(origMainLightRot);
    emojiBox->Hide();
    if (specialNpcPopsicleFx) specialNpcPopsicleFx->SetActive(false);
    SDKManager::LogDesignEvent("um_g_game_complete", {"um_g_current_level", LevelNumber()});
    Event("um_game_complete", LevelEventValue());
}

// Walks the tree below parent depth first and changes descendants only; the layer of parent itself
// stays as it is.
void GameManager::FindAllSubObjectToChangeLayer(Transform& parent, const std::string& layerName) {
    const int layer = Layers::NameToLayer(layerName);
    // An unknown name stops here, before a negative index can be set on an object.
    if (layer < 0) {
        Log::Warning("no render layer named ", layerName);
        return;
    }
    for (Transform* child : parent.children()) {
        child->gameObject()->SetLayer(layer);
        // An "Fx" child keeps its own children's layers (its effects are drawn by their own cameras).
        if (child->gameObject()->name() != "Fx") FindAllSubObjectToChangeLayer(*child, layerName);
    }
}

void GameManager::HideGameManagerScene() {
    guests->gameObject()->SetActive(false);
    if (GameScene::instance) GameScene::instance->HideGameManagerScene();
}

// The cancel button is the inverse of the rest: it shows exactly when the other items are hidden.
void GameManager::IsShowTapPanelItems(bool status) {
    for (GameObject* item : {tapPanel->ResetBtn, tapPanel->SettingBtn, tapPanel->Level, tapPanel->HoldToOpen,
                             tapPanel->GoUpgradeBtn, tapPanel->ShopButton}) {
        item->SetActive(status);
    }
    guests->GuestTargerIcon->gameObject()->SetActive(status);
    tapPanel->CancelBtn->SetActive(!status);
}

// --- Leaving the level ---

void GameManager::BtnOnClickNextLevel() {
    auto& store = Store::Get();
    store.SetInt(G::SPECIAL_NPC_LEVEL, 0);
    // Both events read the level number, so they must come before NextLevel, which may increase
    // it.
    SDKManager::LogDesignEvent("um_g_game_next", {"um_g_current_level", LevelNumber()});
    Event("um_game_next", LevelEventValue());
    // With the flag still set, the next start would replay the old record instead of choosing a
    // level.
    store.SetInt(G::GAME_RESET, 0);
    NextLevel();
    if (ShouldPlayNextLevelAd()) NextLevelByAd("plmt_normal_level");
    // Outside a reward level the stored id keeps its earlier value.
    if (IsRewardLevel() && RewardLevelManage::_instance->rewardLevel) {
        store.SetInt(G::GAME_REWARDLEVEL_ID, RewardLevelManage::_instance->rewardLevel->id);
    }
}

void GameManager::NextLevel() {
    // Leaving here changes neither the counters nor the level number, and no scene is loaded.
    if (!tapPanel->isNextOnClick()) return;  // the rating prompt is open
    auto& store = Store::Get();
    if (adPlan == ShowAdPlan::SecondPlan) {
        // The default of 1 means the first count written is 2; the retry counter of the first plan
        // works the same way.
        store.SetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, store.GetInt(G::SECOND_PLAN_NEXT_LEVEL_COUNT, 1) + 1);
    }
    // A reward level does not advance the level number.
    if (!IsRewardLevel()) store.SetInt(G::GAME_LEVEL, store.GetInt(G::GAME_LEVEL, 1) + 1);
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
    Resources::UnloadUnusedAssets();
}

void GameManager::BtnOnClickRetryLevel() {
    auto& store = Store::Get();
    const bool failed = GameScene::instance && GameScene::instance->isFail;
    SDKManager::LogDesignEvent("um_g_game_retry", {"um_g_current_level", LevelNumber(), "um_g_event_status",
                                                   failed ? "Fail" : "Normal"});
    // Set before the scene loads again, because ChooseLevel reads the flag at the next start to
    // replay the stored record. The level number is not touched on this path.
    store.SetInt(G::GAME_RESET, 1);
    Event("um_game_retry", LevelEventValue());
    if (ShouldPlayRetryLevelAd()) {
        // With an ad due, the reload is handed over as a callback instead of being run here.
        RetryLevelByAd("plmt_retry", [this] { RetryLevel(); });
    } else {
        RetryLevel();
    }
}

void GameManager::RetryLevel() {
    auto& store = Store::Get();
    // Retries are counted under the first plan only, as next levels are under the second.
    if (adPlan == ShowAdPlan::FirstPlan) {
        store.SetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, store.GetInt(G::FIRST_PLAN_RETRY_LEVEL_COUNT, 1) + 1);
    }
    SceneManager::LoadScene(Scenes::INDEX_SCENE);
}

void GameManager::Reset(bool isNext) {
    if (isNext) {
        BtnOnClickNextLevel();
    } else {
        BtnOnClickRetryLevel();
    }
}

}  // namespace df
