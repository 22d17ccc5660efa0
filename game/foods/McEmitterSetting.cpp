#include "game/foods/McEmitterSetting.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace df {

namespace {

Renderer* LeverRenderer(Transform* lever) {
    return lever ? lever->gameObject()->GetComponentInChildren<Renderer>(true) : nullptr;
}

}  // namespace

void McEmitterSetting::SetCurCaoKong(int index) {
    if (index < 0 || index >= static_cast<int>(caokongs.size())) return;
    curCaokong = caokongs[index];
}

void McEmitterSetting::SetCaokongColor(int index, const Color& color) {
    if (index < 0 || index >= static_cast<int>(caokongs.size())) return;
    if (Renderer* r = LeverRenderer(caokongs[index].get()); r && r->material()) r->material()->SetColor(color);
}

Color McEmitterSetting::CaokongColor(int index) const {
    if (index < 0 || index >= static_cast<int>(caokongs.size())) return Color(1, 1, 1, 1);
    Renderer* r = LeverRenderer(caokongs[index].get());
    return r && r->material() ? r->material()->color() : Color(1, 1, 1, 1);
}

void McEmitterSetting::RotateCaokong(const Vec3& euler) {
    if (Transform* lever = curCaokong.get()) lever->SetEulerAngles(euler);
}

}  // namespace df
