// The owner of the phase, and the map from gestures to game actions: each touch callback runs what the
// current phase's row (PhaseTable.h) says.

#include "game/level/FoodLine.h"
#include "game/level/GameManager.h"
#include "game/level/PhaseTable.h"

namespace df {

namespace {

void Run(const PhaseStep& step, GameManager& gm) {
    if (step) step.run(gm);
}

}  // namespace

void GameManager::EnterPhase(GamePhase next) {
    const GamePhase from = gp;
    if (!PhaseTable::Allows(foodLine, from, next)) PhaseTable::NoteUnknownChange(from, next);
    gp = next;
    if (phaseListener) phaseListener(from, next);
}

void GameManager::ControlStart(Vec2 /*pos*/) {
    Run(PhaseTable::Row(foodLine, gp).start, *this);
}

void GameManager::ControlMove(Vec2 /*pos*/) {
    Run(PhaseTable::Row(foodLine, gp).move, *this);
}

// A finger that rests is treated like one that moves.
void GameManager::ControlStationary(Vec2 pos) {
    ControlMove(pos);
}

void GameManager::ControlEnd(Vec2 /*pos*/) {
    Run(PhaseTable::Row(foodLine, gp).end, *this);
}

}  // namespace df
