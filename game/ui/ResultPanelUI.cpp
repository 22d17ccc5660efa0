/*
 * Drives the end-of-level panel from OnInit, which hides the buttons, writes the labels, starts
 * the score animation and then pays the coins. SettingProgress computes the bars, and FillBar
 * steps through them by tween completion until the continue button appears. LightStars runs beside
 * that chain as a coroutine and takes its star count from the store, as OnInit does. The coin
 * flight is a separate, purely visual step that ends by asking the wired callback to refresh the
 * counter.
 */
#include "game/ui/ResultPanelUI.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "game/data/G.h"
#include "game/data/L.h"
#include "game/data/RewardLevelManage.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvent.h"
#include "game/services/GameEventName.h"
#include "game/services/GameEventParameterName.h"
#include "game/services/Haptics.h"
#include "game/services/SDKManager.h"
#include "game/ui/FlyCoin.h"
#include "game/ui/ProgressController.h"

namespace df {

namespace {

void Show(const Handle<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void Show(const Handle<Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

// Null stands for an ordinary level, so OnInit can use one pointer both to choose the label and to
// tell PayCoins about a reward.
const RewardLevel* CurrentReward() {
    auto* manage = RewardLevelManage::_instance;
    return manage && manage->isRewardLevel ? manage->rewardLevel : nullptr;
}

constexpr float kBarDelay = 0.5f;
constexpr float kBarDuration = 0.5f;

}  // namespace

// The first flag set wins, in this order; with none of the three set the result is Popsicle,
// whatever isMakePopsicle holds.
TargetFood ResultPanelUI::food() const {
    if (isMakeSnapperBake) return TargetFood::SnapperBake;
    if (isMakeMcFlurry) return TargetFood::McFlurry;
    if (isMakeConeIceCream) return TargetFood::ConeIceCream;
    return TargetFood::Popsicle;
}

void ResultPanelUI::OnInit() {
    Show(continueBtn, false);
    Show(resetBtn, false);
    Show(startCoinPos, false);

    KeyValueStore& store = Store::Get();
    const RewardLevel* reward = CurrentReward();
    if (resultLevelText) {
        if (!curFont.empty()) resultLevelText->font = curFont;
        resultLevelText->text =
            reward ? L::_("REWARD") : L::_("Level") + std::to_string(store.GetInt(G::GAME_LEVEL, 1));
    }
    if (targetPopsicleIcon && levelData) {
        std::string path = "SpritePrefab/TargetPopsicle/" + levelData->targetIconName;
        if (auto sprite = Resources::Load<Sprite>(path))
            targetPopsicleIcon->sprite = sprite;
        else
            Log::Warning("ResultPanelUI: no sprite ", path);
    }

    SettingProgress();

    // Holds the stored star count, not a level number. It is read after SettingProgress, which has
    // by then run AddHandlingStar on the same store.
    gameLevel = store.GetInt(G::GAME_RESULT_STAR, 0);
    UserControl control;
    if (G::dc.gd)
        control = G::dc.gd->userControl;
    else
        Log::Error("ResultPanelUI: game data not loaded, coins paid from default tuning");
    coinNum = ResultScore::PayCoins(control, reward, store);
    if (addCoinText) addCoinText->text = std::to_string(coinNum);
}

void ResultPanelUI::SettingProgress() {
    KeyValueStore& store = Store::Get();
    bars_ = ResultScore::Bars(food(), levelData, store);
    int stars = ResultScore::AddHandlingStar(food(), store);

    if (ProgressGroup) {
        Transform& group = ProgressGroup->transform();
        // Both limits matter: a group with fewer children is still filled as far as it goes, and
        // extra children are ignored. Only the third bar's label depends on the food.
        for (int i = 0; i < 3 && i < group.childCount(); ++i) {
            auto* bar = group.GetChild(i)->gameObject()->GetComponent<ProgressController>();
            if (!bar) continue;
            if (bar->starImage) bar->starImage->gameObject()->SetActive(bars_.star[i]);
            if (i == 2 && bar->decText) bar->decText->text = L::_(bars_.handlingLabel);
        }
        if (group.childCount() < 3) Log::Error("ResultPanelUI: ProgressGroup needs three bars");
    }
    FillBar(0);

    int level = store.GetInt(G::GAME_LEVEL, 1);
    SDKManager::LogDesignEvent(GameEventName::GetStar,
                               {GameEventParameterName::CurrentLevel, std::to_string(level),
                                GameEventParameterName::ResultStar, std::to_string(stars)});
    if (sendEvent) sendEvent(GameEvent::GetStar, GameEvent::LevelValue(level, std::to_string(stars)));

    StartCoroutine(this, LightStars());
}

// Indexes 0 to 2 are bars and 3 ends the chain by starting the button coroutine. With all bars
// present the continue button shows after about 0.5 + 3 * 0.5 + 0.2 = 2.2 seconds.
void ResultPanelUI::FillBar(int index) {
    if (index > 2) {
        StartCoroutine(this, ButtonShowInvoke());
        return;
    }
    ProgressController* bar = nullptr;
    if (ProgressGroup && index < ProgressGroup->transform().childCount())
        bar = ProgressGroup->transform().GetChild(index)->gameObject()->GetComponent<ProgressController>();
    Handle<Image> fill = bar ? bar->fillImage : Handle<Image>{};
    // The callback outlives this call, so it holds a handle and checks it again; a panel destroyed
    // during the tween simply ends the chain.
    Handle<ResultPanelUI> self(this);
    auto next = [self, index] {
        if (self) self->FillBar(index + 1);
    };
    if (!fill) {
        // A bar missing from the scene still lets the panel reach its buttons.
        Log::Error("ResultPanelUI: score bar ", index, " has no fill image");
        next();
        return;
    }
    float target = std::clamp(bars_.target[index], 0.0f, 1.0f);
    auto tween = To([fill] { return fill ? fill->fillAmount() : 0.0f; },
                    [fill](const float& v) {
                        if (fill) fill->SetFillAmount(v);
                    },
                    target, kBarDuration, fill.get());
    tween.OnComplete(next);
    // Only the first bar waits; the later ones start when the one before them completes.
    if (index == 0) tween.SetDelay(kBarDelay);
}

// For each earned star the flash comes first and the star itself half a second later, so three
// stars take about 1.5 seconds. Unearned places cost only the short wait.
Routine ResultPanelUI::LightStars() {
    int count = starGroup ? starGroup->transform().childCount() : 0;
    for (int i = 0; i < count; ++i) {
        co_await WaitForSeconds{0.01f};
        if (!starGroup) co_return;
        if (i < Store::Get().GetInt(G::GAME_RESULT_STAR, 0)) {
            Transform* star = starGroup->transform().GetChild(i);
            if (star->childCount() > 0) star->GetChild(0)->gameObject()->SetActive(true);
            co_await WaitForSeconds{0.5f};
            // The group can vanish during a wait, so it is checked again and the child fetched
            // anew instead of reusing the old pointer.
            if (!starGroup) co_return;
            star = starGroup->transform().GetChild(i);
            if (star->childCount() > 1) star->GetChild(1)->gameObject()->SetActive(true);
        }
    }
}

Routine ResultPanelUI::ButtonShowInvoke() {
    co_await WaitForSeconds{0.2f};
    Show(continueBtn, true);
    Show(startCoinPos, true);
    co_await WaitForSeconds{0.2f};
}

void ResultPanelUI::SettingLevelReward() {
    UserControl control;
    if (G::dc.gd) control = G::dc.gd->userControl;
    FlyCoins(ResultScore::FlyCoinCount(Store::Get().GetInt(G::GAME_LEVEL, 1), control));
}

// Without a canvas there is nothing to fly on, so the counter is refreshed at once. If a coin
// cannot be created the loop stops, but the sound and the delayed refresh still follow.
void ResultPanelUI::FlyCoins(int count) {
    GameObject* canvasObject = GameObject::Find("Canvas");
    if (!canvasObject) {
        Log::Error("ResultPanelUI: no object named Canvas for the coin flight");
        SetCoinText();
        return;
    }
    Vec3 start = startCoinPos ? startCoinPos->transform().position() : Vec3(0.0f);
    Vec3 target = targetCoinPos ? targetCoinPos->transform().position() : Vec3(0.0f);
    for (int i = 0; i < count; ++i) {
        GameObject* coin = Instantiate("SpritePrefab/CoinRawImage", &canvasObject->transform());
        if (!coin) break;
        auto* fly = coin->GetComponent<FlyCoin>();
        if (!fly) fly = coin->AddComponent<FlyCoin>();
        if (auto* raw = coin->GetComponent<RawImage>()) {
            // Each offset is 0 or 0.5 and the size is 0.5, so a coin shows one of the four
            // quarters of its texture.
            float x = G::Guess(0.5f) ? 0.5f : 0.0f;
            float y = G::Guess(0.5f) ? 0.0f : 0.5f;
            raw->uvRect = Vec4(x, y, 0.5f, 0.5f);
        }
        fly->duration = 0.8f;
        fly->startPos =
            start + Vec3(Random::Range(-fly->range, fly->range), Random::Range(-fly->range, fly->range), 0);
        fly->targetPos = target - Vec3(10, 0, 0);
        // One pulse per coin, spread over 0.8 to 1.0 seconds so that they begin as the 0.8 second
        // flights end. The counter refresh at 0.9 falls in the middle of them.
        Invoke(this, "HapticsInvoke", 0.8f + Random::Range(0.0f, 0.2f), [this] { HapticsInvoke(); });
    }
    if (AudioManager::instance) AudioManager::instance->PlaySfx(AudioManager::instance->flyCoinSfx);
    Invoke(this, "SetCoinText", 0.9f, [this] { SetCoinText(); });
}

void ResultPanelUI::HapticsInvoke() {
    Haptics::Feedback(0.5f);
}

void ResultPanelUI::SetCoinText() {
    if (setCoins) setCoins();
}

}  // namespace df
