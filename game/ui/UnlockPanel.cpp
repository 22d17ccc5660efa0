/*
 * Runs the unlock screen between a finished level and the next scene. UnlockUI starts it after a
 * delay, and UnlockUI_ has UnlockManage count the level and then draws the result kept in
 * progress_, or moves on at once when there is nothing to show. LockGoodsImageUp animates the fill
 * and only then brings up the buttons, whose handlers lead to a video, the next level or another
 * scene. UnlockUI_ changes stored progress through CountLevel, so it is more than a redraw.
 */
#include "game/ui/UnlockPanel.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/data/Scenes.h"
#include "game/services/AudioManager.h"
#include "game/services/SDKManager.h"
#include "game/ui/UnlockManage.h"

namespace df {

namespace {

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}

GameObject* Child(const Transform& parent, const char* name) {
    Transform* t = parent.Find(name);
    return t ? t->gameObject() : nullptr;
}

// In the earned view the unlocked picture is the first child of the locked one and so lies over
// it. Null when there is no image or it has no child.
Image* FirstChildImage(Image* image) {
    if (!image || image->transform().childCount() == 0) return nullptr;
    return image->transform().GetChild(0)->gameObject()->GetComponent<Image>();
}

void ShowSprite(Image* image, const std::string& path) {
    // An empty path means that the picture already on the image is the right one; a sprite that
    // cannot be loaded leaves it in place too.
    if (!image || path.empty()) return;
    if (auto sprite = Resources::Load<Sprite>(path)) {
        image->sprite = sprite;
    } else {
        Log::Warning("UnlockPanel: no sprite ", path);
    }
}

void ShowPercent(Text* text, float fill) {
    // The cast cuts off the fraction: a fill of 2/3 reads 66%.
    if (text) text->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
}

}  // namespace

UnlockPanel::~UnlockPanel() {
    if (_instance == this) _instance = nullptr;
}

void UnlockPanel::OnDestroy() {
    if (_instance == this) _instance = nullptr;
}

void UnlockPanel::Awake() {
    _instance = this;
    // The static makes the registration run once per program, however many panels wake up.
    static const bool registered = [] {
        Methods::Register("UnlockUI", &UnlockPanel::UnlockUI);
        Methods::Register("UnlockUI_", &UnlockPanel::UnlockUI_);
        Methods::Register("LockAd", &UnlockPanel::LockAd);
        Methods::Register("ContinueOnClick", &UnlockPanel::ContinueOnClick);
        Methods::Register("ChangeLuckScene", &UnlockPanel::ChangeLuckScene);
        Methods::Register("ChangeShopScene", &UnlockPanel::ChangeShopScene);
        return true;
    }();
    (void)registered;
}

void UnlockPanel::UnlockUI() {
    // A second tap during the one-second delay would fly the coins and open the panel again.
    // Nothing in this class sets the flag back to false.
    if (isNext) return;
    isNext = true;
    if (flyCoin) flyCoin();
    Invoke(this, "UnlockUI_", 1.0f, [this] { UnlockUI_(); });
}

void UnlockPanel::Continue(const char* why) {
    Log::Info("UnlockPanel: ", why, ", on to the next level");
    if (nextLevel) {
        nextLevel();
    } else {
        Log::Error("UnlockPanel: no next-level call wired");
    }
}

void UnlockPanel::UnlockUI_() {
    gameObject()->SetActive(true);
    // The level's set stays behind the card while it grows in and leaves once the card is up, so no
    // frame between the result and the card is an empty screen.
    auto hide = hideGameManagerScene;
    // The callback holds its own copy of the function and not the panel, so it does not depend on
    // the panel still being there when the animation ends.
    G::PanelShowAni(transform(), true).OnComplete([hide] {
        if (hide) hide();
    });

    UnlockManage* manage = UnlockManage::_instance;
    if (!manage) {
        Continue("no UnlockManage in the scene");
        return;
    }
    const bool reward = RewardLevelManage::_instance && RewardLevelManage::_instance->isRewardLevel;
    progress_ = manage->CountLevel(reward);
    UnlockGoods* item = progress_.item;
    if (progress_.view == UnlockProgress::View::NextLevel) {
        // The item is tested first because it is null when nothing is left to earn, on a reward
        // level too. With an item present, the reward flag tells the two other cases apart.
        Continue(!item ? "every item is owned" : reward ? "a reward level" : "a level outside every stage");
        return;
    }
    if (Transform* parent = transform().parent()) SetActive(Child(*parent, "ResultPanel"), false);

    auto pictures = UnlockManage::RelevantObjectIconPaths(*item);
    if (progress_.view == UnlockProgress::View::Earned) {
        SetActive(unlock_bg.get(), true);
        SetActive(Child(transform(), "Locked"), false);
        Image* front = FirstChildImage(unlockImage_unlockPanel.get());
        // The same text shows the percentage while the picture fills and the item's name
        // afterwards.
        StartCoroutine(this, LockGoodsImageUp(front, item, unlockText));
        if (item->ad == 1) SetActive(notAdButton.get(), false);
        if (item->ad == 0) SetActive(adButton.get(), false);
        ShowSprite(unlockImage_unlockPanel.get(), pictures[0]);
        ShowSprite(front, pictures[1]);
    } else {
        SetActive(Child(transform(), "Unlocked"), false);
        // What is being earned has a name before it is won, too.
        if (Text* name = lockNameText.get()) name->text = L::_(UnlockManage::UnlockTypeName(item));
        ShowSprite(lockBgImage_lockPanel.get(), pictures[0]);
        ShowSprite(unlockImage_lockPanel.get(), pictures[1]);
        StartCoroutine(this, LockGoodsImageUp(unlockImage_lockPanel, item, unlockDegreeText));
        BuildStrip();
    }
    if (progress_.bigPicture) {
        for (Image* image : {lockBgImage_lockPanel.get(), unlockImage_unlockPanel.get()}) {
            if (!image) continue;
            if (RectTransform* rect = RectOf(*image->gameObject())) rect->SetSizeDelta({280.0f, 280.0f});
        }
    }
}

// Adds the nodes in level order and leaves their placing to the grid on box. A node with a special
// reward gets a marker as its child; an empty markerSprite keeps the template's picture, as for a
// turntable.
void UnlockPanel::BuildStrip() {
    GameObject* boxObject = box.get();
    if (!boxObject) return;
    Transform* strip = &boxObject->transform();
    for (const UnlockStripNode& node : progress_.strip) {
        GameObject* levelNode = Instantiate("UnlockPrefab/UnlockLevel", strip);
        if (!levelNode) {
            Log::Warning("UnlockPanel: no template UnlockPrefab/UnlockLevel");
            return;
        }
        ShowSprite(levelNode->GetComponent<Image>(), node.sprite);
        if (!node.special) continue;
        GameObject* marker = Instantiate("UnlockPrefab/UnlockImage", &levelNode->transform());
        if (marker) ShowSprite(marker->GetComponent<Image>(), node.markerSprite);
    }
    if (progress_.compactStrip) {
        if (auto* grid = strip->gameObject()->GetComponent<GridLayoutGroup>()) grid->spacing = {44.0f, 0.0f};
    }
}

// Fills the picture from fillFrom to fillTo, then shows the name, the light and a button. The
// handles are tested again after each wait because the objects can be destroyed meanwhile. Without
// an image the loop is skipped and the button still appears, so the player is not stuck.
Routine UnlockPanel::LockGoodsImageUp(Handle<Image> image, UnlockGoods* goods, Handle<Text> text) {
    SetActive(notAdButton.get(), false);
    SetActive(adButton.get(), false);
    const float target = progress_.fillTo;
    if (image) image->SetFillAmount(progress_.fillFrom);
    ShowPercent(text.get(), image ? image->fillAmount() : progress_.fillFrom);
    co_await WaitForSeconds{0.8f};
    while (image && image->fillAmount() < target) {
        // The fill grows by the seconds passed, so a whole picture takes one second and a step
        // from 0.5 to 0.75 a quarter of one, at any frame rate. The last step can pass the target
        // by up to one frame's time.
        image->SetFillAmount(image->fillAmount() + Time::deltaTime());
        ShowPercent(text.get(), image->fillAmount());
        if (image->fillAmount() >= 1.0f) break;  // a full picture cannot grow further
        co_await NextFrame{};
    }
    // A whole picture is an owned item: the locked picture under it, padlock and all, gives way.
    if (image && image->fillAmount() >= 1.0f) {
        // Both views' back pictures are candidates; the activity test leaves only those on screen,
        // and the image being filled is passed over.
        for (Image* back : {unlockImage_unlockPanel.get(), lockBgImage_lockPanel.get()})
            if (back && back != image.get() && back->gameObject()->activeInHierarchy()) back->sprite = image->sprite;
    }
    if (Text* name = unlockText.get()) name->text = L::_(UnlockManage::UnlockTypeName(goods));
    SetActive(light_gb.get(), true);
    SetActive(goods && goods->ad != 0 ? adButton.get() : notAdButton.get(), true);
    // Set along with the buttons' return, so the redirect is ready by the time the player can
    // press continue.
    if (progress_.luckLevel) AddLuckRedirect();
}

void UnlockPanel::AddLuckRedirect() {
    toLuck_ = true;
}

void UnlockPanel::LockAd() {
    // Without a video SDKManager shows the no-ads toast itself; nothing changes.
    if (!SDKManager::PlayRewardedAd(SDKManager::PLACEMENT_UNLOCK_ITEM)) return;
    // The video can end after the panel is gone, so the callback keeps a handle and asks it again
    // instead of holding a bare pointer.
    Handle<UnlockPanel> self(this);
    SDKManager::successCallback = [self] {
        UnlockPanel* panel = self.get();
        if (!panel) return;
        SetActive(panel->adButton.get(), false);
        // Makes the item at the stored order minus one owned, which is the item CountLevel offered
        // when this panel opened.
        if (UnlockManage::_instance) UnlockManage::_instance->GrantByVideo();
        SetActive(panel->notAdButton.get(), true);
    };
}

void UnlockPanel::ContinueOnClick() {
    Continue("continue");
    // A turntable level moves on as any level does (the level number advances, the rating prompt may
    // hold the move), and then goes by the turntables instead of straight to the next level.
    if (toLuck_ && Engine::Get().pendingScene() == Scenes::INDEX_SCENE) ChangeLuckScene();
}

void UnlockPanel::ChangeLuckScene() {
    SceneManager::LoadScene(Scenes::LUCK_SCENE);
    Resources::UnloadUnusedAssets();
}

void UnlockPanel::ChangeShopScene() {
    if (AudioManager* audio = AudioManager::instance.get()) audio->ButtonClickAudio();
    SceneManager::LoadScene(Scenes::SHOP_SCENE);
    Resources::UnloadUnusedAssets();
}

}  // namespace df
