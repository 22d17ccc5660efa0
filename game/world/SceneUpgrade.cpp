// The scene upgrades of the level controller: the upgrade view's camera shot, buying the next
// UpgradeScene record with coins or taking it free for a video after enough time played, and applying
// it to the room (items removed, items added with their materials and their show-off).

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/level/GameManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/TapPanel.h"
#include "game/world/GameScene.h"
#include "game/world/UpgradeBtnControl.h"
#include "game/world/UpgradeItemsControl.h"
#include "game/world/UpgradeView.h"

namespace df {

namespace {

using upgradeview::kEuler;
using upgradeview::kPosition;
const Vec2 kViewSensor = upgradeview::kSensorSize;
constexpr float kMoveSeconds = 0.5f;
const std::string kItemFolder = "EnvironmentPrefabs/upgradeItems/";

// Null while no game data is loaded or when the id has no record; callers treat both as no upgrade
// to apply.
const df::UpgradeScene* Record(int id) {
    return G::dc.gd ? G::dc.gd->upgradeSceneDict.Get(id) : nullptr;
}

// Callers compare record ids with this count, so it only stands for the last id if the ids run
// from 1 without gaps.
int RecordCount() {
    return G::dc.gd ? static_cast<int>(G::dc.gd->upgradeSceneDict.size()) : 0;
}

UpgradeBtnControl* UpgradeButton(const TapPanel* panel) {
    GameObject* go = panel ? panel->UpgradeCotrol.get() : nullptr;
    return go ? go->GetComponent<UpgradeBtnControl>() : nullptr;
}

void ClickSound() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
}

}  // namespace

// --- The upgrade view ---

void GameManager::BtnOnClickUpgradeScene() {
    Camera* camera = mainCamera.get();
    if (!camera) return;
    ClickSound();
    Transform& cam = camera->transform();
    // The pose and lens values saved in this method are what BtnOnClickUpgradeCancel returns to,
    // so they have to be read before the coroutine and the tweens start to change them.
    camPos = cam.position();
    camRotate = cam.eulerAngles();
    camPhysical = camera->usePhysicalProperties;
    if (!camPhysical) {
        // The level frames its shot by field of view; the same view on the upgrade view's sensor.
        camera->sensorSize = kViewSensor;
        // Focal length is half the sensor height divided by the tangent of half the view angle.
        // For example, a sensor 24 high and a 60 degree view give 24 / (2 x 0.577), about 20.8.
        // Switching to the physical lens therefore leaves the picture's vertical extent as it was.
        camera->focalLength = kViewSensor.y / (2.0f * std::tan(glm::radians(camera->fieldOfView) / 2.0f));
        camera->usePhysicalProperties = true;
    }
    // Saved after the conversion above, so that the way back can ease towards a lens equal to the
    // level's shot; camPhysical alone remembers which mode the level used.
    camSensorSize = camera->sensorSize;
    camFocalLength = camera->focalLength;
    camFarClipPlane = camera->farClipPlane;
    IsShowTapPanelItems(false);
    EnterPhase(GamePhase::Prepare);
    StartCoroutine(this, ChangeCameraValues(kViewSensor, upgradeview::kFocalLength, upgradeview::kFarClipPlane, kMoveSeconds));
    // The tween can outlive the manager, so the callback holds a handle and looks it up again
    // instead of capturing this. The button appears only once the camera has arrived.
    Handle<GameManager> self(this);
    DOMove(cam, kPosition, kMoveSeconds);
    DORotate(cam, kEuler, kMoveSeconds).OnComplete([self] {
        GameManager* gm = self.get();
        if (!gm || !gm->tapPanel) return;
        if (GameObject* button = gm->tapPanel->UpgradeCotrol.get()) button->SetActive(true);
        gm->tapPanel->StartUpgradeScene();
    });
}

void GameManager::BtnOnClickUpgradeCancel() {
    Camera* camera = mainCamera.get();
    if (!camera) return;
    if (SDKManager::IsMasterSwitchOn()) SDKManager::PlayInterstitialAd(SDKManager::PLACEMENT_BEACH_RETURN);
    ClickSound();
    if (TapPanel* panel = tapPanel.get()) {
        panel->InitActiveTips();
        if (GameObject* button = panel->UpgradeCotrol.get()) button->SetActive(false);
        if (GameObject* cancel = panel->CancelBtn.get()) cancel->SetActive(false);
        panel->DestroyDisableUpgradeBtn();
    }
    // Runs for as long as the two tweens below, so lens and pose return together.
    StartCoroutine(this, ChangeCameraValues(camSensorSize, camFocalLength, camFarClipPlane, kMoveSeconds));
    Transform& cam = camera->transform();
    Handle<GameManager> self(this);
    DORotate(cam, camRotate, kMoveSeconds);
    DOMove(cam, camPos, kMoveSeconds).OnComplete([self] {
        GameManager* gm = self.get();
        if (!gm) return;
        // The physical mode is restored only after the move, since sensor size and focal length
        // shape the shot during it. The level's controls and the StartOpenMould phase also wait
        // for this point, so play does not resume in mid-flight.
        if (Camera* c = gm->mainCamera.get()) c->usePhysicalProperties = gm->camPhysical;
        gm->IsShowTapPanelItems(true);
        gm->EnterPhase(GamePhase::StartOpenMould);
    });
}

Routine GameManager::ChangeCameraValues(Vec2 sensorSize, float focalLength, float farClipPlane, float time) {
    Camera* camera = mainCamera.get();
    if (!camera) co_return;
    Handle<Camera> cam(camera);
    // The full differences are taken once, at the start, and each frame adds its share dt / time.
    // Going from 20 to 50 in 0.5 seconds, the step is 30 and a frame of 0.1 seconds adds 6. A time
    // of zero skips the loop, so nothing is divided by it.
    const Vec2 sensorStep = sensorSize - camera->sensorSize;
    const float focalStep = focalLength - camera->focalLength;
    const float farStep = farClipPlane - camera->farClipPlane;
    for (float elapsed = 0.0f; elapsed < time;) {
        const float dt = Time::deltaTime();
        elapsed += dt;
        // The camera may be destroyed while the coroutine waits for the next frame, so the handle
        // is tested on every pass and again after the loop.
        if (!cam) co_return;
        cam->sensorSize += sensorStep * dt / time;
        cam->focalLength += focalStep * dt / time;
        cam->farClipPlane += farStep * dt / time;
        co_await EndOfFrame{};
    }
    if (!cam) co_return;
    // The last frame usually carries elapsed past time, so the sums overshoot slightly; these
    // assignments land on the exact targets.
    cam->sensorSize = sensorSize;
    cam->focalLength = focalLength;
    cam->farClipPlane = farClipPlane;
}

// --- Buying ---

void GameManager::BtnOnClickUpgrade() {
    const df::UpgradeScene* next = Record(Store::Get().GetInt(G::SCENE_UPGRADE, 2));
    if (!next) return;  // every upgrade is bought
    auto& store = Store::Get();
    const int cost = next->cost;
    if (store.GetInt(G::GAME_COIN, 0) >= cost) {
        // Logged before the coins are taken and before UpgradeScene advances the stored id, so the
        // event holds the balance before the purchase and the id being bought.
        UpgradeLog(false);
        store.SetInt(G::GAME_COIN, store.GetInt(G::GAME_COIN, 0) - cost);
        if (TapPanel* panel = tapPanel.get()) panel->SetCoins(true);
        UpgradeScene();
        Invoke(this, "UpgradePlayAds", 0.5f, [this] { UpgradePlayAds(); });
    } else if (IsAddUpgradeAdds()) {
        // Reached only when the coins fall short and the free offer is due. The video is asked for
        // if the button shows the free face and the master switch is on; otherwise the upgrade is
        // applied at once and the played time starts again.
        if (shouldPlayUpgradeSceneAds()) {
            UpgradeSceneByRewardedAds();
        } else {
            onlineTimer = 0;
            UpgradeScene();
        }
    }
}

void GameManager::UpgradeSceneByRewardedAds() {
    // Without a video SDKManager shows the no-ads toast itself and nothing changes.
    if (!SDKManager::PlayRewardedAd(SDKManager::UpgradeRewardedPlacement())) return;
    Handle<GameManager> self(this);
    // Nothing is granted until this callback runs. It logs the free purchase while the stored id
    // is still the old one, restarts the played time so that the next offer has to be earned
    // again, and applies the upgrade a second later. No coins are taken on this path.
    SDKManager::successCallback = [self] {
        GameManager* gm = self.get();
        if (!gm) return;
        gm->UpgradeLog(true);
        gm->onlineTimer = 0;
        Invoke(gm, "UpgradeScene", 1.0f, [self] {
            if (GameManager* g = self.get()) g->UpgradeScene();
        });
    };
}

// With 10 records, ids 2 to 9 can be offered free and id 10 cannot. Without game data the count is
// 0, so the first test already refuses.
bool GameManager::IsAddUpgradeAdds() const {
    // The last upgrade is never free.
    if (Store::Get().GetInt(G::SCENE_UPGRADE, 2) >= RecordCount()) return false;
    const float online = G::dc.gd ? static_cast<float>(G::dc.gd->adsConfig.upgradAdsOnline) : 0.0f;
    return onlineTimer > online;
}

bool GameManager::shouldPlayUpgradeSceneAds() const {
    const UpgradeBtnControl* button = UpgradeButton(tapPanel.get());
    return SDKManager::IsMasterSwitchOn() && button && button->ubs == UpgradeBtnTag::free;
}

// Has to be called once per frame, as it adds a single frame's time. The timer stops growing once
// the offer is due, and from then on each call refreshes the panel's offer and tips instead.
void GameManager::OnLineTimerUpgrade() {
    if (!SDKManager::IsMasterSwitchOn()) return;
    if (IsAddUpgradeAdds()) {
        if (TapPanel* panel = tapPanel.get()) {
            panel->FreeUpgradeUpdate();
            panel->SetActiveTips(true);
        }
    } else {
        onlineTimer += Time::deltaTime();
    }
}

void GameManager::UpgradeScene() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlaySfx(audio->upgrade);
    // Comes before the button update, because the button finds its next record through the stored
    // id that UpgradeItems advances.
    UpgradeItems();
    if (TapPanel* panel = tapPanel.get()) panel->UpdateUpgradeBtn();
}

void GameManager::UpgradeItems() {
    const int n = curSceneUpgrade;
    const df::UpgradeScene* record = Record(n);
    GameScene* scene = GameScene::instance;
    // Leaving here changes neither the room nor the upgrade id.
    if (n > RecordCount() || !record || !scene) return;
    std::vector<std::string>& built = scene->ItemNameList;
    for (const std::string& gone : record->replaceItems) {
        auto it = std::find(built.begin(), built.end(), gone);
        if (it == built.end()) continue;
        built.erase(it);
        // ItemNameList holds plain template names, while the objects in the scene carry the
        // "(Clone)" suffix, so it is added for the lookup. Names not in the list were skipped
        // above without a search.
        if (GameObject* old = GameObject::Find(gone + "(Clone)")) Destroy(old);
    }
    // Pairs names and materials by index. An item beyond the end of a shorter material list gets
    // an empty name, as does every item when the record lists no materials.
    std::map<std::string, std::string> materials;
    if (!record->itemMaterials.empty()) {
        for (std::size_t i = 0; i < record->itemNames.size(); ++i)
            materials[record->itemNames[i]] = i < record->itemMaterials.size() ? record->itemMaterials[i] : "";
    }
    Transform* parent = scene->itemsParent.get();
    if (parent) parent->gameObject()->SetName("Upgrade Lv" + std::to_string(n));
    for (const std::string& name : record->itemNames) {
        GameObject* item = Instantiate(kItemFolder + name);
        if (!item) continue;  // Instantiate has named the missing template
        const std::string& objectName = item->name();
        // Cuts the instance name back to the template name, so "Lamp(Clone)" is looked up as
        // "Lamp". Without a bracket, find returns npos and the whole name is used.
        const auto it = materials.find(objectName.substr(0, objectName.find('(')));
        if (auto* control = item->GetComponent<UpgradeItemsControl>()) {
            control->SetMaterial(it == materials.end() ? std::string() : it->second);
            control->ShowAnimation();
            control->PlaySpecialEffects();
        }
        if (parent) item->transform().SetParent(parent, true);
        // The plain name is stored, not the instance's, so that a later record's replaceItems can
        // match it.
        built.push_back(name);
    }
    // The running id and the stored one advance together, so the purchase, the button and the next
    // call here agree on what comes next. A missing template does not hold this back.
    curSceneUpgrade = n + 1;
    Store::Get().SetInt(G::SCENE_UPGRADE, n + 1);
}

void GameManager::UpgradeLog(bool isShowAds) {
    auto& store = Store::Get();
    const int upgrade = store.GetInt(G::SCENE_UPGRADE, 2);
    const df::UpgradeScene* next = Record(upgrade);
    const int cost = next ? next->cost : 0;
    SDKManager::LogDesignEvent("um_g_upgrade_scene",
                               {"um_g_current_level", std::to_string(store.GetInt(G::GAME_LEVEL, 1)),
                                "um_g_upgrade_times", std::to_string(upgrade), "um_g_current_coins",
                                std::to_string(store.GetInt(G::GAME_COIN, 0)), "um_g_upgrade_cost",
                                std::to_string(cost), "um_g_upgrade_show_ads", isShowAds ? "True" : "False"});
    // Joins the id and the price paid: upgrade 3 at 500 coins gives "3_500", and the same upgrade
    // for a video gives "3_0".
    Event("um_upgrade_scene", std::to_string(upgrade) + "_" + std::to_string(isShowAds ? 0 : cost));
}

}  // namespace df
