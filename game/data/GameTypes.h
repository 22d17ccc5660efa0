#pragma once
// The enumerations the data file's numbers and dictionary keys stand for.

namespace df {

enum class TargetFood { Popsicle = 0, SnapperBake = 1, McFlurry = 2, ConeIceCream = 3 };

// The taste family; McFlurry and cone levels use the popsicle tastes under McFlurryTaste.
enum class WaterType { PopsicleWater = 0, SnapperTasteOut = 1, SnapperTasteIn = 2, McFlurryTaste = 3 };

enum class PotType { Popsicle = 0, Taiyaki = 1, CyclonePot = 2 };

enum class TurntableType { SmallTurntable = 0, BigTurntable = 1 };

// "TargetFood_Popsicle": how values appear in literals and logs.
const char* ToString(TargetFood value);
const char* ToString(WaterType value);
const char* ToString(PotType value);
const char* ToString(TurntableType value);

}  // namespace df
