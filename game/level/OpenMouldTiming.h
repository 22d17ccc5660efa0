#pragma once
// The hold-and-release timer of a level: its length in seconds and the marks, as fractions of it,
// where the release turns good, perfect, good again and (taiyaki) burnt. Taken from the level record,
// or drawn from the game-wide ranges when the record leaves them out.

#include "game/data/DataError.h"
#include "game/data/GameData.h"

namespace df {

class DataCenter;

struct OpenMouldTiming {
    float openMouldMaxTimer = 0;
    float openMouldFrontGoodValue = 0;
    float openMouldPerfectValue = 0;
    float openMouldBackGoodValue = 0;
    float openMouldEndBackGoodValue = 0;  // McFlurry and cone
    float openMouldFailValue = 0;         // taiyaki
    int bakeLimitId = 0;                  // taiyaki: the SnapperBakeMouldLimit record used
};

// False, with the missing record reported, when a taiyaki names a bake-limit record the data lacks.
bool ChooseOpenMouldTiming(DataCenter& dc, TargetFood food, const LevelData& level, OpenMouldTiming& out,
                           DataError* error);

}  // namespace df
