#pragma once
// The level phase and the small enumerations the level, world and panels share.

namespace df {

enum class GamePhase {
    Prepare = 0,
    StartOpenMould = 1,
    ChooseModel = 2,
    ChooseWater = 3,
    Waiting = 4,
    PourWater = 5,
    MakeCurveConeIceCream = 6,
    AddSeasoning = 7,
    AddMcSeasoning = 8,
    McShaking = 9,
    McChooseGlass = 10,
    McChooseSpoon = 11,
    McLocateSpoon = 12,
    CloseMould = 13,
    Freezing = 14,
    InsertWood = 15,
    FinishOpenMould = 16,
    AddCuiPi = 17,
    StartOpenSnapperBakeMould = 18,
    SliceSnapperBake = 19,
};

enum class ShowAdPlan { FirstPlan = 0, SecondPlan = 1 };
enum class UpgradeBtnTag { enable = 0, disable = 1, free = 2 };
enum class AudioEffectGroup { Freezing = 0, Squeeze = 1, Steam = 2 };
enum class HapticIntensity { Light = 0, Medium = 1, Heavy = 2 };
enum class CelebrationType { Good = 0, Great = 1, Perfect = 2, Fail = 3 };
enum class CoinAniType { Horizontal = 0, Vertical = 1, DiagonalLeft = 2, DiagonalRight = 3 };
// A star count 0..3 shows as the expression of the same number.
enum class Expression { Sad = 0, Idle = 1, Happy = 2, Wink = 3, Shock = 4, Angery = 5 };

// "GamePhase_Freezing": how phases appear in logs and traces.
const char* ToString(GamePhase phase);
const char* ToString(ShowAdPlan plan);

}  // namespace df
