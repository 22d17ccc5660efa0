#include "game/level/PhaseTable.h"

#include <bitset>

#include "engine/core/Log.h"
#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/ui/TapPanel.h"

namespace df {

namespace {

constexpr int kPhaseCount = 20;

using P = GamePhase;
using T = TouchPoll;

// Rows of the phases every food goes through, and of the phases whose line brings the touches: those
// rows hold only how the phase polls, so that a level of a line's phase polls as the game wants even
// before the line fills its touches.
const PhaseRow kLevelRows[kPhaseCount] = {
    {.phase = P::Prepare},
    {.phase = P::StartOpenMould, .start = {"StartOpenMould", [](GameManager& gm) { gm.StartOpenMould(); }}},
    {.phase = P::ChooseModel},  // the mould and taste buttons act, not the finger
    {.phase = P::ChooseWater},  // never entered
    {.phase = P::Waiting},
    {.phase = P::PourWater,
     .poll = T::AcceptInterface,
     .start = {"PourWaterStart",
               [](GameManager& gm) {
                   // The panel's marker goes to the nozzle first.
                   gm.tapPanel->EmitterTagFollow();
                   gm.PourWaterStart();
               }},
     .move = {"PourWater", [](GameManager& gm) { gm.PourWater(); }},
     .end = {"PourWaterUp", [](GameManager& gm) { gm.PourWaterUp(); }}},
    {.phase = P::MakeCurveConeIceCream, .poll = T::AcceptInterface},  // the cone line
    {.phase = P::AddSeasoning},                                       // the popsicle's toppings
    {.phase = P::AddMcSeasoning},                                     // the McFlurry line
    {.phase = P::McShaking},                                          // the McFlurry line
    {.phase = P::McChooseGlass},                                      // the glass buttons act, not the finger
    {.phase = P::McChooseSpoon, .poll = T::None},
    // The glass and spoon step ends the McFlurry and the cone alike: a touch stops the arrow.
    {.phase = P::McLocateSpoon, .start = {"LocateSpoon", [](GameManager& gm) { gm.LocateSpoon(); }}},
    {.phase = P::CloseMould},
    {.phase = P::Freezing,
     .start = {"FreezeStart", [](GameManager& gm) { gm.FreezeStart(); }},
     .move = {"Freezing", [](GameManager& gm) { gm.Freezing(); }},
     .end = {"FreezingUp", [](GameManager& gm) { gm.FreezingUp(); }},
     // While the finger is up the clock runs back.
     .frame = {"ReduceSnapperBakeTime", [](GameManager& gm) { gm.ReduceSnapperBakeTime(); }}},
    {.phase = P::InsertWood},  // never entered
    {.phase = P::FinishOpenMould, .poll = T::None},
    {.phase = P::AddCuiPi, .poll = T::AcceptInterface},  // the popsicle's dip
    {.phase = P::StartOpenSnapperBakeMould, .poll = T::None},
    {.phase = P::SliceSnapperBake, .poll = T::None},
};

// The changes every line shares: the walk-in, the mould choice, the pours, the closing and the hold.
const PhaseTransition kLevelTransitions[] = {
    {P::Prepare, P::StartOpenMould},      // the guest has walked in; the scene-upgrade screen closes
    {P::StartOpenMould, P::Prepare},      // the scene-upgrade screen opens
    {P::StartOpenMould, P::ChooseModel},  // the first touch
    {P::ChooseModel, P::Waiting},         // the first taste button
    {P::Waiting, P::PourWater},           // the pourer is over its region
    {P::PourWater, P::Waiting},           // the end of a pour
    {P::Waiting, P::CloseMould},          // the next button
    {P::PourWater, P::CloseMould},        // the next button pressed while the finger pours
    {P::CloseMould, P::Freezing},         // the stick is in, or the mould is on the cooktop
    {P::Freezing, P::Waiting},            // the clock ran out
    {P::Freezing, P::FinishOpenMould},    // a release past the front-good mark
    {P::Waiting, P::FinishOpenMould},     // the mould opens after the clock ran out
    {P::McChooseGlass, P::McChooseSpoon},  // the glass is shown
    {P::McChooseSpoon, P::McLocateSpoon},  // the spoon is shown and its arrow runs
    {P::McLocateSpoon, P::Waiting},        // a touch stops the arrow; the cup is served
};

int Index(GamePhase phase) {
    return static_cast<int>(phase);
}

bool Known(std::span<const PhaseTransition> transitions, GamePhase from, GamePhase to) {
    for (const PhaseTransition& t : transitions) {
        if (t.from == from && t.to == to) return true;
    }
    return false;
}

std::bitset<kPhaseCount * kPhaseCount> unknownLogged;

}  // namespace

namespace PhaseTable {

std::span<const PhaseRow> LevelRows() {
    return kLevelRows;
}

std::span<const PhaseTransition> LevelTransitions() {
    return kLevelTransitions;
}

const PhaseRow& Row(const FoodLine* line, GamePhase phase) {
    if (line) {
        for (const PhaseRow& row : line->rows) {
            if (row.phase == phase) return row;
        }
    }
    const int i = Index(phase);
    return kLevelRows[i >= 0 && i < kPhaseCount ? i : 0];
}

bool Allows(const FoodLine* line, GamePhase from, GamePhase to) {
    if (from == to) return true;
    return Known(kLevelTransitions, from, to) || (line && Known(line->transitions, from, to));
}

bool NoteUnknownChange(GamePhase from, GamePhase to) {
    const int f = Index(from), t = Index(to);
    if (f < 0 || f >= kPhaseCount || t < 0 || t >= kPhaseCount) return false;
    const std::size_t bit = static_cast<std::size_t>(f * kPhaseCount + t);
    if (unknownLogged.test(bit)) return false;
    unknownLogged.set(bit);
    Log::Warning("the phase machine does not know the change from ", ToString(from), " to ", ToString(to),
                 "; the level goes on in ", ToString(to));
    return true;
}

void ResetUnknownChangesForTests() {
    unknownLogged.reset();
}

}  // namespace PhaseTable

}  // namespace df
