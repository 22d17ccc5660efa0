/*
 * Scrolls a private clone of the renderer's material; without a material, mat stays null and
 * Update does nothing.
 */
#include "game/foods/AnimatingGaoliang.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace df {

void AnimatingGaoliang::Start() {
    auto* renderer = GetComponent<Renderer>();
    if (!renderer || !renderer->material()) {
        Log::Warning("AnimatingGaoliang on \"", gameObject()->name(), "\" has no material to scroll");
        return;
    }
    mat = renderer->material()->Clone();
    renderer->SetMaterial(mat);
}

void AnimatingGaoliang::Update() {
    // Computed from total time, not summed per frame: speed 0.5 gives offset 1 after 2 seconds.
    if (mat) mat->SetMainTextureOffset(Vec2(0.0f, Time::time() * scrollSpeed));
}

}  // namespace df
