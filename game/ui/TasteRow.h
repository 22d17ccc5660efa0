#pragma once
// Picks what the taste row offers for one pour step: owned tastes (on a reward level the guest's,
// each at most once) and the step's target on a random button, with the pour colour of each button.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/GameData.h"
#include "game/ui/ChoiceRows.h"

namespace df {

struct TasteOffer : RowOffer {
    std::vector<Color> colors;  // emitterColors of the buttons
    bool setsNozzles = false;   // the first pour also colours the McFlurry nozzles
    std::string currentName;    // "GameCurTasteWater"; empty when the target was not placed
};

struct TasteStep {
    WaterType family = WaterType::PopsicleWater;
    int index = 0;            // the pour step, 0..2
    int curEmitterIndex = 0;  // GameManager.curEmitterIndex
};

class TasteRow {
  public:
    // The level's target tastes: GetSnapperBakeTaste() on a taiyaki level, TasteOrders() otherwise.
    static std::vector<int> LevelTasteIds(LevelData& level, TargetFood food);
    // Reads "GameModelCurId", "GameCurTaste" and "SnapperBakeTasteOutName". Not filled when the step
    // is past the level's tastes, or (logged) when no taste can be offered.
    static TasteOffer Fill(const GameData& gd, const RowContext& ctx, const TasteStep& step,
                           const std::vector<int>& levelTasteIds);
    // "GameTasteWater" + i for each button and "GameCurTasteWater".
    static void Store(const TasteOffer& offer);

    static std::string Folder(WaterType family);
    static std::string GoodsType(WaterType family);
    // "#RRGGBB" (taiyaki colours); black with an error logged when it does not parse.
    static Color HtmlColor(const std::string& text);

    static inline const std::string kNoTasteError = "当前解锁的口味位0";
};

}  // namespace df
