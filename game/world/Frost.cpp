/*
 * Tints the materials of the mesh renderers under the object by one amount. The first amount above
 * 0 clones each material and stores its rim colour; later calls work out overlay and rim afresh
 * from the stored rim and the constants, so nothing builds up between calls.
 */
#include "game/world/Frost.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace df {
namespace {

const Color kFrost{0.9f, 0.96f, 1.0f, 1.0f};
const Color kFrostRim{0.8f, 0.92f, 1.0f, 0.6f};
// At full frost the part shows this much frost over its own colour, so a pink mould reads as a
// frosted pink one.
constexpr float kMost = 0.6f;

Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void Frost::TakeParts() {
    taken_ = true;
    for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        const auto& shared = r->materials();
        for (std::size_t i = 0; i < shared.size(); ++i) {
            if (!shared[i]) continue;
            MaterialPtr own = shared[i]->Clone();
            r->SetMaterial(static_cast<int>(i), own);
            const Color rim = own->HasProperty("_RimColor") ? own->GetColor("_RimColor") : Color(1, 1, 1, 0);
            parts_.push_back({own, rim});
        }
    }
}

void Frost::SetAmount(float amount) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (!taken_) {
        // Before any frost, 0 costs no clones; once cloned, 0 must go on to clear the overlay and
        // restore the rim.
        if (amount <= 0) return;
        TakeParts();
    }
    amount_ = amount;
    for (Part& p : parts_) {
        // Only the alpha varies: amount 0.5 gives 0.3.
        p.material->SetColor("_OverlayColor", Color(kFrost.r, kFrost.g, kFrost.b, amount * kMost));
        p.material->SetColor("_RimColor", Mix(p.rim, kFrostRim, amount));
    }
}

}  // namespace df
