/*
 * Hands two materials their normal maps once at start; a missing material is warned about and
 * skipped, while a missing map is warned about and still passed on as null.
 */
#include "game/foods/TargetPopsicleNormalTextureAdd.h"

#include "engine/core/Log.h"

namespace df {
namespace {

void SetBumpMap(const MaterialPtr& material, const std::shared_ptr<Texture2D>& normal, const char* which) {
    if (!material) {
        Log::Warning("TargetPopsicleNormalTextureAdd: no ", which, " material to take its normal map");
        return;
    }
    if (!normal) Log::Warning("TargetPopsicleNormalTextureAdd: the ", which, " normal map is missing");
    material->SetTexture("_BumpMap", normal);
}

}  // namespace

void TargetPopsicleNormalTextureAdd::Start() {
    SetBumpMap(milkMat, milkNormal, "milk");
    SetBumpMap(qiaokeliMat, qiaokeliNormal, "chocolate");
}

}  // namespace df
