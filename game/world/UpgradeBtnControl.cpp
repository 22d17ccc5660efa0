/*
 * Places the scene-upgrade button for the next record and chooses its face in two delayed steps.
 * UpgradeUpdate_ sets the position and shrinks the button to nothing; UpgradeBtnStatus then
 * compares coins and played time, picks the priced, free or greyed face and lets it grow. The
 * chosen state is kept in ubs, which GameManager reads to decide whether a press should play a
 * video. After a purchase, UpgradeBtnUpdate stops the pulse and sends the button through the same
 * two steps again.
 */
#include "game/world/UpgradeBtnControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/level/GameManager.h"

namespace df {

namespace {

constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.2f;
constexpr float kCopyOffset = 90.0f;  // reference units: the screen width x 90 / 750 in pixels

void Show(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

int Coins() {
    return Store::Get().GetInt(G::GAME_COIN, 0);
}

// The default of 2 has to match the one GameManager uses when buying, or the button would show a
// different record from the one charged.
int SceneUpgradeLevel() {
    return Store::Get().GetInt(G::SCENE_UPGRADE, 2);
}

}  // namespace

const UpgradeScene* UpgradeBtnControl::NextUpgrade() {
    return G::dc.gd ? G::dc.gd->upgradeSceneDict.Get(SceneUpgradeLevel()) : nullptr;
}

int UpgradeBtnControl::UpgradeCount() {
    return G::dc.gd ? static_cast<int>(G::dc.gd->upgradeSceneDict.size()) : 0;
}

void UpgradeBtnControl::Awake() {
    // A static initialiser runs once per process, so the methods are registered a single time
    // however many buttons wake up, including the greyed copies.
    static const bool registered = [] {
        Methods::Register("UpgradeUpdate_", &UpgradeBtnControl::UpgradeUpdate_);
        Methods::Register("UpgradeBtnStatus", &UpgradeBtnControl::UpgradeBtnStatus);
        Methods::Register("NextUpgradeBtn", &UpgradeBtnControl::NextUpgradeBtn);
        return true;
    }();
    (void)registered;
    bgImg = GetComponent<Image>();
}

void UpgradeBtnControl::StartUpdate() {
    // The free offer asks every frame until the face has changed; one layout answers them all.
    if (IsInvoking(this, "UpgradeUpdate_") || IsInvoking(this, "UpgradeBtnStatus")) return;
    Invoke(this, "UpgradeUpdate_", 0.0f, [this] { UpgradeUpdate_(); });
}

void UpgradeBtnControl::UpgradeUpdate_() {
    const int k = SceneUpgradeLevel();
    const UpgradeScene* next = NextUpgrade();
    if (k > UpgradeCount() || !next) {
        gameObject()->SetActive(false);  // every upgrade is bought
        return;
    }
    // A record with missing coordinates falls back to 0 on that axis.
    const float x = next->uiposition.size() > 0 ? static_cast<float>(next->uiposition[0]) : 0.0f;
    const float y = next->uiposition.size() > 1 ? static_cast<float>(next->uiposition[1]) : 0.0f;
    transform().SetLocalPosition(Vec3(x, y, 0.0f));
    // Starts from zero so that the tween chosen in UpgradeBtnStatus makes the button grow into
    // view.
    transform().SetLocalScale(Vec3(0.0f));
    Invoke(this, "UpgradeBtnStatus", 0.0f, [this] { UpgradeBtnStatus(); });
}

void UpgradeBtnControl::UpgradeBtnStatus() {
    if (SceneUpgradeLevel() - 1 >= UpgradeCount()) return;
    const UpgradeScene* next = NextUpgrade();
    GameManager* gm = GameManager::instance;
    // Coins are tested first, so a player who can pay sees the price even when the free offer is
    // due.
    if (next && Coins() >= next->cost) {
        UpgradeBtnEnable();
        // Has to be set before the call below, which returns at once while isAni is false.
        isAni = true;
        UpgradeBtnAni();
        ubs = UpgradeBtnTag::enable;
    } else if (gm && gm->IsAddUpgradeAdds()) {
        UpgradeBtnFree();
        isAni = true;
        UpgradeBtnAni();
        ubs = UpgradeBtnTag::free;
        // Shifts this button sideways from its current place, so it relies on UpgradeUpdate_
        // having just reset the position; otherwise the shifts would add up.
        CreateChildUpgradeBtn();
    } else {
        UpgradeBtnDisable();
        isAni = false;
        DOScale(transform(), 1.0f, kPulseSeconds);
        ubs = UpgradeBtnTag::disable;
    }
}

void UpgradeBtnControl::UpgradeBtnEnable() {
    const UpgradeScene* next = NextUpgrade();
    if (Image* face = bgImg.get(); face && btnUpgradeCash) face->sprite = btnUpgradeCash;
    Show(coinEnable.get(), true);
    Show(coinDisable.get(), false);
    if (Text* price = coinEnableText.get(); price && next) price->text = G::FormatNum(next->cost);
}

void UpgradeBtnControl::UpgradeBtnDisable() {
    const UpgradeScene* next = NextUpgrade();
    if (Image* face = bgImg.get(); face && btnUpgradeDisable) face->sprite = btnUpgradeDisable;
    Show(coinEnable.get(), false);
    Show(coinDisable.get(), true);
    if (Text* price = coinDisableText.get(); price && next) price->text = G::FormatNum(next->cost);
}

void UpgradeBtnControl::UpgradeBtnFree() {
    const std::string path = kFreeFace + Store::Get().GetString(G::LANG, "en");
    if (Image* face = bgImg.get()) {
        // If the picture for this language fails to load, the previous face stays and the path is
        // logged.
        if (SpritePtr sprite = Resources::Load<Sprite>(path))
            face->sprite = sprite;
        else
            Log::Warning("UpgradeBtnControl: no sprite ", path);
    }
    Show(coinEnable.get(), false);
    Show(coinDisable.get(), false);
}

void UpgradeBtnControl::UpgradeBtnAni() {
    if (!isAni) return;
    Handle<UpgradeBtnControl> self(this);
    DOScale(transform(), kPulseScale, kPulseSeconds).OnComplete([self] {
        UpgradeBtnControl* control = self.get();
        if (!control) return;
        // The next beat is scheduled when the shrink starts and is due as it ends, so one pulse
        // takes about a second: half up to 1.2, half back to 1. The chain goes on through
        // NextUpgradeBtn until isAni is false or the pending call is cancelled.
        DOScale(control->transform(), 1.0f, kPulseSeconds).OnStart([self] {
            if (UpgradeBtnControl* c = self.get())
                Invoke(c, "NextUpgradeBtn", kPulseSeconds, [self] {
                    if (UpgradeBtnControl* again = self.get()) again->NextUpgradeBtn();
                });
        });
    });
}

void UpgradeBtnControl::NextUpgradeBtn() {
    UpgradeBtnAni();
}

void UpgradeBtnControl::CreateChildUpgradeBtn() {
    Transform* parent = transform().parent();
    // One greyed price beside the offer, however often the offer is laid out.
    if (Transform* old = parent ? parent->Find(kDisabledCopy) : nullptr) {
        // Renamed before it is destroyed, so that a search by name cannot find the old copy should
        // it linger for a while.
        old->gameObject()->SetName(kDisabledCopy + "(gone)");
        Destroy(old->gameObject());
    }
    GameObject* copy = Instantiate(kTemplate, parent);
    if (!copy) return;
    copy->SetName(kDisabledCopy);
    const Vec3 at = transform().localPosition();
    // The pair is spread evenly around the record's position: at x = 200 the copy goes to 290 and
    // the free button to 110.
    copy->transform().SetLocalPosition(at + Vec3(kCopyOffset, 0.0f, 0.0f));
    transform().SetLocalPosition(at - Vec3(kCopyOffset, 0.0f, 0.0f));
    copy->transform().SetLocalScale(Vec3(0.0f));
    DOScale(copy->transform(), 1.0f, kPulseSeconds);
    // It only shows the price the coins do not reach yet: pressing it does nothing.
    if (auto* button = copy->GetComponent<Button>()) button->interactable = false;
    if (auto* control = copy->GetComponent<UpgradeBtnControl>()) {
        // UpgradeBtnDisable needs bgImg to change the face, so it is set here without relying on
        // the copy's Awake having run. The copy's isAni stays false, so it does not pulse.
        control->bgImg = copy->GetComponent<Image>();
        control->UpgradeBtnDisable();
        control->ubs = UpgradeBtnTag::disable;
    }
}

void UpgradeBtnControl::UpgradeBtnUpdate() {
    // Both the running tween and the pending NextUpgradeBtn call have to go: a call left behind
    // could start a new pulse against the shrink. Clearing isAni also stops any later call.
    KillTweens(gameObject());
    CancelInvoke(this, "NextUpgradeBtn");
    isAni = false;
    Handle<UpgradeBtnControl> self(this);
    DOScale(transform(), 0.0f, 0.3f).OnComplete([self] {
        if (UpgradeBtnControl* control = self.get())
            Invoke(control, "UpgradeUpdate_", 0.0f, [self] {
                if (UpgradeBtnControl* c = self.get()) c->UpgradeUpdate_();
            });
    });
}

}  // namespace df
