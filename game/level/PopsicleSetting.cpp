/*
 * Prepares a popsicle's look: its target line, its effect child and the shader values of its body.
 * Every material change goes through BodyMaterial, which gives the popsicle its own copy on first
 * use.
 */
#include "game/level/PopsicleSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Renderer.h"
#include "game/level/GameManager.h"
#include "game/ui/TasteRow.h"

namespace df {

void PopsicleSetting::Awake() {
    ToggleTargetLine(false);
    if (!shadowColor.empty()) {
        if (Material* m = BodyMaterial()) m->SetColor("_SColor", TasteRow::HtmlColor(shadowColor));
    }
    if (Transform* child = transform().Find("Fx")) {
        fx = child->gameObject();
        // The effect stays on when no GameManager exists; only a VIP guest turns it off.
        fx->SetActive(!(GameManager::instance && GameManager::instance->IsVipGuest()));
    } else {
        Log::Error("popsicle ", gameObject()->name(), " has no \"Fx\" child");
    }
}

void PopsicleSetting::ToggleTargetLine(bool enable) {
    if (targetLine) targetLine->SetActive(enable);
}

Material* PopsicleSetting::BodyMaterial() {
    if (bodyMaterial_) return bodyMaterial_.get();
    Renderer* renderer = body ? body->GetComponent<Renderer>() : nullptr;
    if (!renderer || !renderer->material()) return nullptr;
    // The clone keeps these settings off other renderers that use the original material. It is
    // made once; a null result is not remembered, so a later call tries again.
    bodyMaterial_ = renderer->material()->Clone();
    renderer->SetMaterial(bodyMaterial_);
    return bodyMaterial_.get();
}

void PopsicleSetting::LoadingNormalTexture() {
    if (normalTextureName.empty()) return;
    Material* m = BodyMaterial();
    if (!m) return;
    const std::string path = kNormalTextureFolder + normalTextureName;
    if (auto normal = Resources::Load<Texture2D>(path)) {
        m->SetTexture("_BumpMap", normal);
    } else {
        Log::Warning("popsicle normal map ", path, " not found");
    }
    // Zero means unset and leaves the material's own ramp value. Both ramp values apply even if
    // the map failed to load, but not when no map is named.
    if (rampThreshold != 0) m->SetFloat("_RampThreshold", rampThreshold);
    if (rampSmoothing != 0) m->SetFloat("_RampSmooth", rampSmoothing);
}

void PopsicleSetting::SetMaterialValue() {
    if (Material* m = BodyMaterial()) {
        m->SetFloat("_TextureScale", TextureScale);
        m->SetFloat("_ZScale", ZScale);
    }
}

}  // namespace df
