#include "game/data/LevelData.h"

#include "engine/core/Log.h"
#include "game/data/DataText.h"

namespace df {

const std::vector<int>* LevelData::TasteOrders() {
    if (tasteOrders) return &*tasteOrders;
    if (tasteOrder.empty()) return nullptr;
    auto parsed = ParseIntList(tasteOrder);
    if (!parsed) {
        // The validator catches this in the shipped file; a broken edit must not crash the level.
        Log::Error("data/game_data: level ", id, " has a tasteOrder that is not a list of taste ids: \"",
                   tasteOrder, "\"");
        return nullptr;
    }
    tasteOrders = std::move(*parsed);
    return &*tasteOrders;
}

const std::vector<int>* LevelData::GetSnapperBakeTaste() {
    if (tasteOrders) return &*tasteOrders;
    if (tasteOut == 0 || tasteIn == 0) return nullptr;
    tasteOrders = std::vector<int>{tasteOut, tasteIn, tasteOut};
    return &*tasteOrders;
}

}  // namespace df
