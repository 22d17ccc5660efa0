// The one list of the food lines this build plays. A new line describes itself in its own file (its
// set-up, after-pour, release and hand-over, and the rows of its phases) and is added here:
//   SnapperBake  - TaiyakiLine()   in game/foods/TaiyakiLine.cpp
//   McFlurry     - McFlurryLine()  in game/foods/McFlurryLine.cpp
//   ConeIceCream - ConeLine()      in game/foods/ConeLine.cpp
// A food without an entry keeps the "COMING SOON" path: its levels do not start.

#include "game/level/FoodLine.h"

namespace df {

const FoodLine* FindFoodLine(TargetFood food) {
    static const FoodLine* const lines[] = {&PopsicleLine(), &TaiyakiLine(), &McFlurryLine(), &ConeLine()};
    for (const FoodLine* line : lines) {
        if (line->food == food) return line;
    }
    return nullptr;
}

}  // namespace df
