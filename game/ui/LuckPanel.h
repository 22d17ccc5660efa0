#pragma once
// The lucky turntables of "LuckScene": a free spin of the small wheel, a second one for a rewarded
// video, then one of the big wheel for another video. Each wheel has six prizes, coins or an item the
// player does not own yet; the draw is weighted by the data, an item can be forced from a spin count
// on, and the prize is paid the moment the spin starts (coins before they fly, items owned at once).
// After the last spin, or when the player declines, the game goes back to the level scene.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameRecords.h"
#include "game/data/GameTypes.h"

namespace df {

class LuckPanel : public Component {
  public:
    // Slot pictures: three backgrounds by amount, the item slot's, and the coin picture.
    static inline const std::string kItemSlot = "LuckPrefab/superturntable_prize_1";
    static inline const std::string kCoinForItemSlot = "LuckPrefab/superturntable_prize_2";
    static inline const std::string kRichSlot = "LuckPrefab/superturntable_prize_3";
    static inline const std::string kRicherSlot = "LuckPrefab/superturntable_prize_4";
    static inline const std::string kCoinPicture = "LuckPrefab/img_coin_turntable";
    static inline const std::string kCoinTemplate = "LuckPrefab/CoinRaw";
    static inline const std::string kBigTitle = "UISprites/superturntable_title_";  // + language code
    static constexpr float kSpinSeconds = 6.5f;
    // The free spin and the spin of the small wheel for a video both count on this key, the big wheel's
    // on the other: one more than the spins made so far, over all visits.
    static inline const std::string SMALL_TURNTABLE = "SmallTurntable";
    static inline const std::string BIG_TURNTABLE = "BigTurntable";

    // --- Set by the scene ---
    // The rotating wheel face: its first child holds the six slots; slot i's first child is the prize
    // picture, whose child text shows the amount; the slot's own image is its background.
    Handle<GameObject> prizes;
    Handle<GameObject> turntable, turntablePointer, turntable_core;
    Handle<Button> go, lookAdButton, noThanks, resetButton;
    Handle<GameObject> turntablePanel, prizePanel;
    Handle<GameObject> smallBg, bigBg, superturntable_title, turntableText;  // turntableText holds a Text
    Handle<Image> prizeShowImage;
    Handle<Text> PrizeText, coinsText;
    Handle<Text> goBtnSpinText, lookAdSpinText, noThankText, gainBtnText, setTitleText, setSoundText,
        SetShakeText;
    int lessGold = 500, manyGold = 1000;

    // --- Set at run time ---
    std::array<Handle<Image>, 6> image;     // the prize picture of each slot
    std::array<Handle<Text>, 6> imageText;  // its amount
    std::array<LuckGoods*, 3> luckGoods{};  // the locked items placed on the wheel, in placing order
    int luckNum = 0;  // 1 before the free spin, 2 before the second small spin, 3 before the big one, 4 done
    int prize = 1;    // the slot just won, 1..6
    float drawRotation = 0;  // the spin's target angle in degrees
    int weight = 0;          // the remainder of the last weighted draw
    UnlockGoods* goods = nullptr;  // the item of the last item slot placed
    std::string coin;              // the coin template
    int addCoinNum = 0;            // the coins last paid

    // The panel of the turntable scene that is loaded, or null.
    static LuckPanel* Find();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Shows the wheel and fills its six slots.
    void Init(TurntableType type);
    // Draws the prize, pays it and spins. A second press while the wheel turns does nothing.
    void LuckDraw();
    // The slot won, 1..6, paid through AddPrize.
    int RandomPrize(TurntableType type);
    void AddPrize(TurntableType type, int count);
    void CoinFly(int count);
    void PrizeShow();
    // Claims the prize: the next wheel, or back to the level scene.
    void ResetTurntable();
    void BigTurntable();
    void AgainSmallTurntable();
    // A spin for a rewarded video, while the ad master switch is on.
    void LookAd();
    void UpgradeSceneByRewardedAds();
    void ShowBtn();
    void ShowNoThanksButton();
    void CoinTextUp();
    void ChangeIndexScene();
    void WeightAdjust(TurntableType, int) {}
    // Fonts and captions in the stored language; run again when the language changes.
    void SetTextLanguage();

    // The wheel's spin counter key (one more than the spins made on it so far).
    static const std::string& CounterKey(TurntableType type);
    // The slot under the pointer for a wheel face turned by angle degrees.
    static int SlotAt(float angle);
    bool spinning() const { return spinning_; }

  private:
    Routine GrowIn();
    Routine Spin();
    Routine ShowPrizeImage();
    Routine ShrinkPrizeImage();
    void ChooseItems(TurntableType type);
    void FillSlots(TurntableType type);
    void SetSlotBackground(int slot, const std::string& sprite);
    void ColorSlotBackground(int slot, const Color& color);
    // The pictures and texts of the slots, found under the wheel face.
    void FindSlots();
    // The item a slot's picture shows among this wheel's entries, or null.
    LuckGoods* ItemShownBy(TurntableType type, int slot) const;
    void OwnItem(const LuckGoods& entry);

    bool spinning_ = false;
    std::array<SpritePtr, 6> slotLooks_;  // each slot's own background, as the scene made it
    std::string prizeKey_;  // the key of the caption of the last item won, for a language change
};

}  // namespace df
