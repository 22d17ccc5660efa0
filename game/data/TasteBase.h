#pragma once
// Taste records: popsicle tastes (also used by the McFlurry and cone lines), taiyaki batters and
// taiyaki fillings.

#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace df {

struct TasteBase {
    int id = 0;
    std::string tasteName;
    std::string tasteColor;
    std::string mixColor1Base;
    std::string mixColor2Shadow;
    std::string sectionColor;
    std::string tasteIcon;
    int unlockNum = 0;
    std::vector<int> withoutIds;
    int VIPname = 0;
    std::vector<int> playModes;

    // tasteColor as "r,g,b" floats with alpha 1, parsed once.
    Color GetColor();

  private:
    Color _color = Color::Clear();
};

struct Popsicle : TasteBase {};
struct SnapperBakeTasteOut : TasteBase {};
struct SnapperBakeTasteIn : TasteBase {};

#define DF_TASTE_FIELDS                                                                            \
    id, tasteName, tasteColor, mixColor1Base, mixColor2Shadow, sectionColor, tasteIcon, unlockNum, \
        withoutIds, VIPname, playModes
DF_JSON_RECORD(TasteBase, DF_TASTE_FIELDS)
DF_JSON_RECORD(Popsicle, DF_TASTE_FIELDS)
DF_JSON_RECORD(SnapperBakeTasteOut, DF_TASTE_FIELDS)
DF_JSON_RECORD(SnapperBakeTasteIn, DF_TASTE_FIELDS)
#undef DF_TASTE_FIELDS

}  // namespace df
