/*
 * Drives the bar and marker shown during baking: one call swaps the bar's texture for a level id,
 * the other places the marker, and neither needs the other to have run.
 */
#include "game/world/CooktopSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "game/foods/SnapperBakeRules.h"

namespace df {

void CooktopSetting::InitBakeProgressTexture(int id) {
    Renderer* bar = bakeProgressTextureParemt.get();
    if (!bar || !bar->material()) return;
    const std::string path = SnapperBakeRules::ProgressTexturePath(id);
    auto texture = Resources::Load<Texture2D>(path);
    if (!texture) {
        Log::Warning("no bake bar texture \"", path, "\"; the cooktop keeps its bar");
        return;
    }
    bar->material()->SetMainTexture(std::move(texture));
}

void CooktopSetting::SetCooktopProgress(float percent) {
    // Local y and z go to 0 with each move, so an offset given to the marker in the scene is lost.
    if (GameObject* marker = bakeProgress.get())
        marker->transform().SetLocalPosition(Vec3(SnapperBakeRules::MarkerX(originX, endX, percent), 0, 0));
}

}  // namespace df
