#include "game/data/ModelBase.h"

namespace df {

float ModelBase::PerRegion(const std::vector<float>& values, int region, float globalValue) {
    if (values.empty()) return globalValue;
    if (region < 0 || region >= static_cast<int>(values.size())) return globalValue;
    return values[region];
}

std::string PopsicleModel::ToString() const {
    // Arrays print as their type name, as the diagnostics always have.
    return " { id : " + std::to_string(id) + " , modelName : " + modelName + "  modelIcon : " + modelIcon +
           " param_ : " + param_ +
           "  emitterSpeeds : float[] emitterSizes : float[] unlockNum : " + std::to_string(unlockNum);
}

}  // namespace df
