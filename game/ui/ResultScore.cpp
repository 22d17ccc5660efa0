/*
 * Turns the outcome values that the cooking steps left in the key-value store into bars, stars,
 * coins and celebration titles. The methods hold no state of their own: what passes between them
 * goes through the store. AddHandlingStar raises the star count there and PayCoins reads that
 * count, so the handling star has to be added before the coins are paid. Bars only reads the store
 * and can be called again without changing the result.
 */
#include "game/ui/ResultScore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/data/G.h"

namespace df {

namespace {

bool ServedInGlass(TargetFood food) {
    return food == TargetFood::McFlurry || food == TargetFood::ConeIceCream;
}

}  // namespace

int ResultScore::TasteCount(const std::string& tasteOrder) {
    // An empty text has no commas but also no entry, so it must not reach the + 1 below. "1,2,3"
    // has two commas and gives 3.
    if (tasteOrder.empty()) return 0;
    return static_cast<int>(std::count(tasteOrder.begin(), tasteOrder.end(), ',')) + 1;
}

ResultBars ResultScore::Bars(TargetFood food, const LevelData* levelData, const KeyValueStore& store) {
    ResultBars bars;
    if (ServedInGlass(food)) {
        float shape = 0.0f;
        if (store.GetInt(G::GAME_RESULT_GLASS, 0) == 1) shape += 0.5f;
        if (store.GetInt(G::GAME_RESULT_SPOON, 0) == 1) shape += 0.5f;
        bars.target[0] = shape;
    } else {
        bars.target[0] = store.GetInt(G::GAME_RESULT_MODEL, 0) == 1 ? 1.0f : 0.0f;
    }
    // The exact comparison works because 0.5 + 0.5 is exactly 1.0 in a float. One of the two picks
    // alone gives half a bar and no star.
    bars.star[0] = bars.target[0] == 1.0f;

    // SnapperBake has a fixed count of 3 and needs no levelData. A score of 2 then fills two
    // thirds of the bar and earns no star.
    int tastes = food == TargetFood::SnapperBake ? 3 : (levelData ? TasteCount(levelData->tasteOrder) : 0);
    float tasteScore = static_cast<float>(store.GetInt(G::Game_RESULT_TASTE, 0));
    if (tastes > 0) {
        bars.target[1] = tasteScore / static_cast<float>(tastes);
    } else {
        // Without a taste order there is nothing to divide by: an empty bar rather than NaN.
        Log::Warning("ResultScore: level has no tasteOrder, taste bar left empty");
        bars.target[1] = 0.0f;
    }
    bars.star[1] = bars.target[1] >= 1.0f;

    if (ServedInGlass(food)) {
        int skill = store.GetInt(G::GAME_CUI_SKILL, 0);
        bars.target[2] = 1.0f - static_cast<float>(skill);
        bars.star[2] = skill == 0;
        bars.handlingLabel = "SKILL";
    } else {
        float cuiPi = store.GetFloat(G::GAME_CUR_CUIPI_SCORE, 0.0f);
        bars.target[2] = 1.0f - cuiPi;
        bars.star[2] = cuiPi == 0.0f;
        if (food == TargetFood::SnapperBake)
            bars.handlingLabel = "COOKING";
        else
            bars.handlingLabel = levelData && levelData->sauceType != 0 ? "DIP" : "ADEQUACY";
    }
    return bars;
}

// Uses the same conditions as star[2] in Bars, so change both together. Each call adds to the
// stored count again.
int ResultScore::AddHandlingStar(TargetFood food, KeyValueStore& store) {
    int stars = store.GetInt(G::GAME_RESULT_STAR, 0);
    if (ServedInGlass(food))
        stars += 1 - store.GetInt(G::GAME_CUI_SKILL, 0);
    else if (store.GetFloat(G::GAME_CUR_CUIPI_SCORE, 0.0f) == 0.0f)
        stars += 1;
    store.SetInt(G::GAME_RESULT_STAR, stars);
    return stars;
}

int ResultScore::CoinsFor(int stars, const std::vector<int>& range, const RewardLevel* reward) {
    int base = 10;
    if (stars != 0) {
        // Stays 10 only when the range is empty.
        int perStar = 10;
        if (range.size() >= 2 && range[0] < range[1]) {
            perStar = Random::Range(range[0], range[1]);
        } else {
            // Bad tuning must not cost the player the level's pay: fall back to the lower bound.
            Log::Error("UserControl.singleStarGetCoinRange must hold [min, max) with min < max");
            if (!range.empty()) perStar = range[0];
        }
        // One draw serves all the stars: 3 stars at a draw of 7 give 21, and a multiple of 2 makes
        // that 42.
        base = stars * perStar;
    }
    int coinNum = std::max(1, base);
    if (reward) coinNum *= reward->multiple;
    return coinNum;
}

int ResultScore::PayCoins(const UserControl& control, const RewardLevel* reward, KeyValueStore& store) {
    int stars = store.GetInt(G::GAME_RESULT_STAR, 0);
    int coinNum = CoinsFor(stars, control.singleStarGetCoinRange, reward);
    if (reward) store.SetInt(G::GAME_REWARDLEVEL_ID, reward->id);
    // Adds to the balance on every call, so call it once per finished level.
    store.SetInt(G::GAME_COIN, store.GetInt(G::GAME_COIN, 0) + coinNum);
    return coinNum;
}

int ResultScore::FlyCoinCount(int gameLevel, const UserControl& control) {
    int count = control.threeStarNum;
    if (gameLevel == 0)
        count = control.zeroStarNum;
    else if (gameLevel == 1)
        count = control.oneStarNum;
    else if (gameLevel == 2)
        count = control.twoStarNum;
    return std::max(10, count);
}

CelebrationType ResultScore::ByTiming(TargetFood food, float value, float frontGood, float perfect,
                                      float backGood, float fail) {
    if (food == TargetFood::SnapperBake) {
        if (value >= frontGood && value < perfect) return CelebrationType::Good;
        if (value > perfect && value < fail) return CelebrationType::Perfect;
        return CelebrationType::Fail;
    }
    if (value >= frontGood && value < perfect) return CelebrationType::Good;
    if (value > backGood) return CelebrationType::Good;
    return CelebrationType::Perfect;
}

PourCelebration ResultScore::ByFill(int value) {
    if (value == 85 || value == 86) return {CelebrationType::Perfect, -1};
    PourCelebration result;
    // The percentage falls as the fill rises: 87 gives 98 and 94 gives 91, both Great, while 95
    // gives 90 and is Good.
    result.percent = 185 - value;
    result.type = value >= 87 && value <= 94 ? CelebrationType::Great : CelebrationType::Good;
    return result;
}

}  // namespace df
