#pragma once
// The moments of a played run that a look sheet shows: the first frame of every phase, evenly spaced
// frames inside it (about one every `spacing` seconds, so a long phase such as the result shows each of
// its screens and a phase of one tick still gets its frame), and the first frames of every screen of
// the interface that opens or closes (a panel growing in, a card replacing it).

#include <string>
#include <vector>

#include "content/session/GameSession.h"

namespace df {

enum class MomentKind { PhaseStart, InPhase, ScreenChange };

struct SheetMoment {
    double time = 0;    // game seconds, on a tick
    int level = 0;      // 1 for the first level played; 0 before it
    std::string phase;  // as the trace names it; empty between levels
    MomentKind kind = MomentKind::InPhase;
};

// trace: the session's phase changes, oldest first; end: where the run stops (the last interval ends
// there); screenChanges: when the interface's screens changed, oldest first. Frames before the first
// tick are skipped (nothing has been built yet); two moments are never on one tick.
std::vector<SheetMoment> PickSheetMoments(const std::vector<PhaseChange>& trace, double end,
                                          const std::vector<double>& screenChanges = {},
                                          double spacing = 1.5);

}  // namespace df
