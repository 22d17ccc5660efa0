#pragma once
// Mould models of the popsicle and taiyaki lines. id / 10 is the model number n of "Model" + n.

#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace df {

struct ModelBase {
    virtual ~ModelBase() = default;

    int id = 0;
    std::string modelName;
    std::string modelIcon;
    std::string param_;
    int unlockNum = 0;
    std::vector<float> emitterSpeeds;
    std::vector<float> emitterSizes;
    std::vector<float> particleScales;
    float resultScale = 0.0f;
    std::vector<int> withoutIds;
    int VIPname = 0;

    int ModelNumber() const { return id / 10; }
    // The value of a per-region list, or the global value when the model gives none for the region.
    static float PerRegion(const std::vector<float>& values, int region, float globalValue);
};

struct PopsicleModel : ModelBase {
    // Diagnostics only.
    virtual std::string ToString() const;
};

struct McFlurryModel : ModelBase {};

struct SnapperBakeModel : ModelBase {
    int sectionTextureType = 0;
};

#define DF_MODEL_FIELDS                                                                                    \
    id, modelName, modelIcon, param_, unlockNum, emitterSpeeds, emitterSizes, particleScales, resultScale, \
        withoutIds, VIPname
DF_JSON_RECORD(PopsicleModel, DF_MODEL_FIELDS)
DF_JSON_RECORD(McFlurryModel, DF_MODEL_FIELDS)
DF_JSON_RECORD(SnapperBakeModel, DF_MODEL_FIELDS, sectionTextureType)
#undef DF_MODEL_FIELDS

}  // namespace df
