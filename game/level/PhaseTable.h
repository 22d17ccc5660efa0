#pragma once
// The phase machine as data: per phase, what a touch start, a move (or a resting finger) and an end do,
// how the phase polls touches, and which changes between phases the level knows. The level's own rows
// live in PhaseTable.cpp; a food line brings the rows of the phases it owns (FoodLine.h), and its rows
// win over the level's for its levels.

#include <span>

#include "game/level/GamePhase.h"

namespace df {

class GameManager;
struct FoodLine;

// One thing a phase does: a name for logs and tests, and the call. A step without a call does nothing.
struct PhaseStep {
    const char* name = nullptr;
    void (*run)(GameManager&) = nullptr;
    explicit operator bool() const { return run != nullptr; }
};

// How a phase polls the finger each frame.
enum class TouchPoll {
    None,             // no touch is polled at all
    IgnoreInterface,  // touches that begin over the interface are ignored
    AcceptInterface,  // touches over the interface are taken too (a pour goes on over a button)
};

struct PhaseRow {
    GamePhase phase = GamePhase::Prepare;
    TouchPoll poll = TouchPoll::IgnoreInterface;
    PhaseStep start;      // touch start
    PhaseStep move;       // touch move, and a finger that rests (treated alike)
    PhaseStep end;        // touch end
    PhaseStep frame;      // every frame, before the poll
    PhaseStep afterPoll;  // every frame, after the poll
};

// A change from one phase to another that the machine knows.
struct PhaseTransition {
    GamePhase from;
    GamePhase to;
};

namespace PhaseTable {

// The level's rows, one per phase in phase order.
std::span<const PhaseRow> LevelRows();
// The level's known changes, those every food line shares.
std::span<const PhaseTransition> LevelTransitions();
// The row that rules `phase` on a level of `line` (null: the level's row).
const PhaseRow& Row(const FoodLine* line, GamePhase phase);
// Whether the machine knows the change; staying in the same phase is always known.
bool Allows(const FoodLine* line, GamePhase from, GamePhase to);
// Logs an unknown change, once per (from, to) pair for the life of the process. True when it logged.
bool NoteUnknownChange(GamePhase from, GamePhase to);
// Forgets which unknown changes were logged (tests).
void ResetUnknownChangesForTests();

}  // namespace PhaseTable

}  // namespace df
