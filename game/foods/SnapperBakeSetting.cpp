/*
 * Starts the cake's steam if one is assigned, then writes the ramp values into the material of the
 * renderer on the same object; a cake that lacks one of the two still gets the other.
 */
#include "game/foods/SnapperBakeSetting.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"

namespace df {

void SnapperBakeSetting::PlayReQiFx() {
    if (ParticleEffect* steam = reqi.get()) {
        steam->gameObject()->SetActive(true);
        steam->Play();
    }
    LoadingNormalTexture();
}

void SnapperBakeSetting::LoadingNormalTexture() {
    auto* renderer = GetComponent<Renderer>();
    MaterialPtr material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    if (rampThreshold != 0) material->SetFloat("_RampThreshold", rampThreshold);
    if (rampSmoothing != 0) material->SetFloat("_RampSmooth", rampSmoothing);
}

}  // namespace df
