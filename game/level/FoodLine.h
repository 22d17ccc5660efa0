#pragma once
// A food line as the level controller sees it: the few places where the steps that every food shares
// hand over to the food's own code, and the rows of the phases the food owns. Each line describes
// itself in its own file; FoodLines.cpp is the one list of the lines this build plays. A level whose
// food has no line here does not start: the player sees "COMING SOON".

#include <span>

#include "game/data/GameTypes.h"
#include "game/level/PhaseTable.h"

namespace df {

class GameManager;

// The pour's pieces that belong to one food (the soft-serve machine's lever and soft ice). Each may be
// null.
struct PourHooks {
    // A taste button was pressed (colorType is its index), before the pour's emitter is made.
    void (*chosen)(GameManager&, int colorType) = nullptr;
    // The pour's emitter has just been made.
    void (*emitterMade)(GameManager&) = nullptr;
    // The finger goes down to pour.
    void (*start)(GameManager&) = nullptr;
    // Each frame of a running pour, after the pour time has grown.
    void (*pouring)(GameManager&) = nullptr;
    // The finger lifts, or the pour cuts itself off.
    void (*end)(GameManager&) = nullptr;
};

struct FoodLine {
    TargetFood food = TargetFood::Popsicle;
    // The food's part of the level set-up (its pourer, its counters, its persisted outcome keys).
    void (*setUp)(GameManager&) = nullptr;
    // The mould choice opens: a food without moulds shows its own first choice instead (the McFlurry's
    // tastes at once). Null: the mould row.
    void (*openChoice)(GameManager&) = nullptr;
    PourHooks pour;
    // The next button after the pours: the food's next step (toppings, the topping shelf, closing).
    void (*afterPour)(GameManager&) = nullptr;
    // The end of the freezing or baking hold once it counts: the food is taken out (the popsicle
    // painted and the mould opened, the taiyaki's cake built).
    void (*release)(GameManager&) = nullptr;
    // Each lift of the finger in Freezing, before the mark is checked (the taiyaki's fire dies down).
    // May be null.
    void (*lift)(GameManager&) = nullptr;
    // The food's part of the hand-over to the guest: the food into the guest's hand.
    void (*handOver)(GameManager&) = nullptr;
    // The food's part of the result display: the food in front of the result panel's camera.
    void (*showResult)(GameManager&) = nullptr;
    // Rows of the phases this line owns; for its levels they replace the level's rows.
    std::span<const PhaseRow> rows;
    // Changes between phases that only this line makes.
    std::span<const PhaseTransition> transitions;
};

// The line of `food`, or null when this build has none.
const FoodLine* FindFoodLine(TargetFood food);

// The lines, each defined in its food's own file.
const FoodLine& PopsicleLine();  // game/level/PopsicleLine.cpp
const FoodLine& McFlurryLine();  // game/foods/McFlurryLine.cpp
const FoodLine& TaiyakiLine();   // game/foods/TaiyakiLine.cpp
const FoodLine& ConeLine();      // game/foods/ConeLine.cpp
// The topping bottles' row (pick, pour, lift), the McFlurry's and the cone's (game/foods/McFlurryLine.cpp).
const PhaseRow& McToppingRow();

}  // namespace df
