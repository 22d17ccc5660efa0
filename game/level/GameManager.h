#pragma once
// The level controller of "IndexScene": one class whose members are defined in the source files of
// the subsystems that own them (game/level for the phases and the popsicle line, game/foods for the
// other foods, game/services for ads, analytics and sound, ...). Each section below names its owner.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "game/data/GameRecords.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"
#include "game/level/GamePhase.h"
#include "game/level/LevelChoice.h"
#include "game/level/OpenMouldTiming.h"
#include "game/level/UserInput.h"

namespace df {

class GameManager : public Component {
  public:
    // The single live controller of the level scene.
    static inline GameManager* instance = nullptr;

    // --- Level state shared by every step (game/level) ---
    GamePhase gp = GamePhase::Prepare;
    TargetFood curTargetFood = TargetFood::Popsicle;
    WaterType curWaterType = WaterType::PopsicleWater;
    GlobalLevelData globalLevelData;
    LevelData levelData;
    std::optional<UserInput> userInput;
    float openMouldMaxTimer = 0;
    float openMouldFrontGoodValue = 0, openMouldPerfectValue = 0, openMouldBackGoodValue = 0;
    float openMouldEndBackGoodValue = 0, openMouldFailValue = 0;
    float openMouldTimer = 0;

    // The game data loaded at creation; false (with dataError filled) when it could not be read.
    bool dataReady = false;
    DataError dataError;

    // Level choice: the global level, food and level record. False when the data lacks a record.
    bool GameDataInit();
    // The freezing / baking timer and its marks for this level (part of the level set-up).
    bool InitOpenMouldTiming();

    bool IsMakePopsicle() const { return curTargetFood == TargetFood::Popsicle; }
    bool IsMakeSnapperBake() const { return curTargetFood == TargetFood::SnapperBake; }
    bool IsMakeMcFlurry() const { return curTargetFood == TargetFood::McFlurry; }
    bool IsMakeConeIceCream() const { return curTargetFood == TargetFood::ConeIceCream; }
    bool IsVipGuest() const { return globalLevelData.npcId > 0; }
    const LevelData& CurrentLevelData() const { return levelData; }
    // Replays the level (defined with the level flow).
    void RetryLevel();

    // --- Ad plans (game/services/AdPlans.cpp) ---
    ShowAdPlan adPlan = ShowAdPlan::FirstPlan;
    float noOperateTimer = 0;

    // Chooses the plan at level start: by days since the first start, then by level.
    void InitShowAdPlan();
    bool ShouldPlayNextLevelAd();
    void NextLevelByAd(const std::string& placement);
    bool ShouldPlayRetryLevelAd();
    // Shows the retry interstitial; retryLevel runs when it closes (the retry button passes RetryLevel).
    void RetryLevelByAd(const std::string& placement, std::function<void()> retryLevel);
    // The choice buttons count towards an interstitial in SecondPlan.
    void ButtonOnClickCountAd();
    bool ShouldPlayButtonAd();
    void ButtonOnClickByAd(const std::string& placement, std::function<void()> callback);
    void NoOperateByAd(const std::string& placement, std::function<void()> callback);
    // Idle ads, every frame: a touch or a mouse press restarts the idle time, which may show an ad.
    void clearTimer();
    void CountTimerPlayAd();
    bool ShouldPlayNoOperatelAd();
    // The interstitial after a scene upgrade bought with coins.
    void UpgradePlayAds();

    // --- Analytics (game/services/GameEvents.cpp) ---
    // Sends one analytics event with its text value.
    static void Event(const std::string& name, const std::string& value);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace df
