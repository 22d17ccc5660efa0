/*
 * Turns enumeration values into fixed text of the form type, underscore, enumerator. The switches
 * have no default label, so compilers can warn about an enumerator that was added without a text.
 * The results are string literals: they stay valid for the whole run and must not be freed.
 */
#include "game/data/GameTypes.h"

namespace df {

const char* ToString(TargetFood value) {
    switch (value) {
        case TargetFood::Popsicle:
            return "TargetFood_Popsicle";
        case TargetFood::SnapperBake:
            return "TargetFood_SnapperBake";
        case TargetFood::McFlurry:
            return "TargetFood_McFlurry";
        case TargetFood::ConeIceCream:
            return "TargetFood_ConeIceCream";
    }
    // Reached when a number outside 0 to 3 was cast to TargetFood: 7 gives "TargetFood_?" instead
    // of undefined behaviour.
    return "TargetFood_?";
}

const char* ToString(WaterType value) {
    switch (value) {
        case WaterType::PopsicleWater:
            return "WaterType_PopsicleWater";
        case WaterType::SnapperTasteOut:
            return "WaterType_SnapperTasteOut";
        case WaterType::SnapperTasteIn:
            return "WaterType_SnapperTasteIn";
        case WaterType::McFlurryTaste:
            return "WaterType_McFlurryTaste";
    }
    return "WaterType_?";
}

const char* ToString(PotType value) {
    switch (value) {
        case PotType::Popsicle:
            return "PotType_Popsicle";
        case PotType::Taiyaki:
            return "PotType_Taiyaki";
        // This enumerator already ends in Pot, hence the doubled word in its text.
        case PotType::CyclonePot:
            return "PotType_CyclonePot";
    }
    return "PotType_?";
}

const char* ToString(TurntableType value) {
    switch (value) {
        case TurntableType::SmallTurntable:
            return "TurntableType_SmallTurntable";
        case TurntableType::BigTurntable:
            return "TurntableType_BigTurntable";
    }
    return "TurntableType_?";
}

}  // namespace df
