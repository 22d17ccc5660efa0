/*
 * Turns the level's taste ids and lengths into dye marks on the target cone's SpiralCream.
 * InitVertexColor needs that spiral and the loaded game data, and does nothing when one of them is
 * missing.
 */
#include "game/foods/TargetConeIceCreamSetting.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/data/G.h"
#include "game/data/GameData.h"
#include "game/foods/SpiralCream.h"

namespace df {

void TargetConeIceCreamSetting::Awake() {
    if (!sc) sc = gameObject()->GetComponentInChildren<SpiralCream>(true);
}

void TargetConeIceCreamSetting::InitVertexColor(const std::vector<int>& colorIds,
                                                const std::vector<float>& colorLengths) {
    if (!sc || !G::dc.gd) return;
    // A length missing from the data would dye nothing; the marks stop with the shorter list.
    if (colorIds.size() != colorLengths.size())
        Log::Warning("targetConeColorIds and targetConeLengths differ in length; the shorter one is used");
    const std::size_t n = std::min(colorIds.size(), colorLengths.size());
    for (std::size_t i = 0; i < n; ++i) {
        TasteBase* taste = G::dc.gd->tastesDict.Get({WaterType::PopsicleWater, colorIds[i]});
        if (!taste) {
            Log::Error("target cone: no popsicle taste ", colorIds[i]);
            continue;
        }
        // Lengths should rise along the list, as the tube reads its marks in the order they were
        // added; a skipped taste in mid-list leaves its stretch to the mark before it.
        sc->SetColor(taste->GetColor(), colorLengths[i]);
    }
}

}  // namespace df
