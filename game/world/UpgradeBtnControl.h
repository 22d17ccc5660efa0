#pragma once
// The scene-upgrade button of the upgrade view: placed where the next upgrade's item will appear, its
// face shows the price (pulsing when the coins suffice, greyed when they do not) or, after enough time
// played with ads on, the free upgrade for a video beside the greyed price.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/level/GamePhase.h"

namespace df {

struct UpgradeScene;

class UpgradeBtnControl : public Component {
  public:
    static inline const std::string kTemplate = "Prefab/UpgradeBtn";
    static inline const std::string kDisabledCopy = "DisableUpgradeBtn";
    static inline const std::string kFreeFace = "UISprites/btn_upgrade_free_";  // + language code

    // --- Set by the template ---
    SpritePtr btnUpgradeCash, btnUpgradeDisable, btnUpgradeFree;  // the free face is loaded by path
    Handle<GameObject> coinEnable, coinDisable;                    // the price badges
    Handle<Text> coinEnableText, coinDisableText;

    // --- Set at run time ---
    UpgradeBtnTag ubs = UpgradeBtnTag::disable;
    Handle<Image> bgImg;  // the button's own image
    bool isAni = false;   // the pulse runs

    void Awake() override;

    // Lays the button out for the next upgrade (a delayed call, so it never runs inside its caller).
    void StartUpdate();
    void UpgradeUpdate_();
    void UpgradeBtnStatus();
    void UpgradeBtnEnable();
    void UpgradeBtnDisable();
    void UpgradeBtnFree();
    void UpgradeBtnAni();
    void NextUpgradeBtn();
    // The greyed price beside the free offer: a copy of the button, "DisableUpgradeBtn".
    void CreateChildUpgradeBtn();
    // After a purchase: shrinks away, then lays out for the next upgrade.
    void UpgradeBtnUpdate();

    // The record of the upgrade bought next ("SceneUpgrade"), or null; the number of records.
    static const UpgradeScene* NextUpgrade();
    static int UpgradeCount();
};

}  // namespace df
