#pragma once
// Picks what the mould, glass, spoon and topping rows of the in-level panel offer, and writes the
// identity of each button where the choice handlers read it back ("GameModelId" + index, ...).

#include <string>
#include <vector>

#include "game/data/GameData.h"
#include "game/data/GameTypes.h"
#include "game/data/LevelData.h"

namespace df {

// What one button shows: the item's id, its name, and the sprite path of its picture.
struct RowChoice {
    int id = 0;
    std::string name;
    std::string sprite;
};

// A filled row. `filled` false: the data could not fill it (logged) and the row keeps what it had.
struct RowOffer {
    bool filled = false;
    std::vector<RowChoice> buttons;
    int targetSlot = -1;      // the button that holds the level's own item; -1 for toppings
    std::string keyPrefix;    // key of button i = keyPrefix + i (empty: nothing per button)
    bool storesName = false;  // the key holds the name, otherwise the id
};

// The level the rows are filled for.
struct RowContext {
    TargetFood food = TargetFood::Popsicle;
    const LevelData* level = nullptr;
    bool isRewardLevel = false;
    int npcName = 0;  // the VIP guest of a reward level
};

class ChoiceRows {
  public:
    static constexpr int kButtons = 3;

    // The context of the level being played: the food, the level record, the reward level manager.
    static RowContext CurrentContext(TargetFood food, const LevelData* level);

    // Three moulds: owned (or, on a reward level, the guest's and ordinary ones) plus the level's own
    // on a random button.
    static RowOffer ModelRow(const GameData& gd, const RowContext& ctx);
    // Three different eligible glasses / spoons, one replaced by the level's own.
    static RowOffer GlassRow(const GameData& gd, const RowContext& ctx);
    static RowOffer SpoonRow(const GameData& gd, const RowContext& ctx);
    // `buttons` toppings of price not above `price` ("GamePrice").
    static RowOffer SeasoningRow(const GameData& gd, int buttons, int price);

    // Writes the row's keys; nothing for a row that was not filled.
    static void Store(const RowOffer& offer);

    // The number in a mould's name: "Model7" gives 7; -1 when there is none.
    static int ModelNumber(const std::string& modelName);
    // Sprite folders of the rows.
    static std::string ModelFolder(TargetFood food);
    static std::string GlassFolder(TargetFood food);
    static std::string SpoonFolder(TargetFood food);

    static inline const std::string kGlassShortError = "当前麦旋风杯子的配置不足3个，请补充";
    static inline const std::string kSpoonShortError = "当前麦旋风勺子的配置不足3个，请补充";
};

}  // namespace df
