/*
 * Turns level phases and ad plans into fixed text, by table index or by comparison; the pointers
 * returned refer to string literals, so callers must not free them.
 */
#include "game/level/GamePhase.h"

namespace df {

const char* ToString(GamePhase phase) {
    // The value of the phase is the index, so the order must follow the enumerators: Freezing = 14
    // picks the fifteenth entry.
    static const char* const names[] = {
        "GamePhase_Prepare",
        "GamePhase_StartOpenMould",
        "GamePhase_ChooseModel",
        "GamePhase_ChooseWater",
        "GamePhase_Waiting",
        "GamePhase_PourWater",
        "GamePhase_MakeCurveConeIceCream",
        "GamePhase_AddSeasoning",
        "GamePhase_AddMcSeasoning",
        "GamePhase_McShaking",
        "GamePhase_McChooseGlass",
        "GamePhase_McChooseSpoon",
        "GamePhase_McLocateSpoon",
        "GamePhase_CloseMould",
        "GamePhase_Freezing",
        "GamePhase_InsertWood",
        "GamePhase_FinishOpenMould",
        "GamePhase_AddCuiPi",
        "GamePhase_StartOpenSnapperBakeMould",
        "GamePhase_SliceSnapperBake",
    };
    const int i = static_cast<int>(phase);
    // A phase added to the enumeration needs a new entry and a higher bound here, or it prints as
    // unknown.
    return i >= 0 && i < 20 ? names[i] : "GamePhase_Unknown";
}

const char* ToString(ShowAdPlan plan) {
    return plan == ShowAdPlan::SecondPlan ? "ShowAdPlan_SecondPlan" : "ShowAdPlan_FirstPlan";
}

}  // namespace df
