/*
 * Shows off an upgrade item by switching its effects and animators on, then using Invoke to switch
 * them off a second later, and dresses its renderers in materials loaded by name. Awake puts the
 * item in the quiet state, which is also where ShowAnimation and PlaySpecialEffects end up.
 * Handles that resolve to nothing are passed over, so a list may hold empty entries.
 */
#include "game/world/UpgradeItemsControl.h"

#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Methods.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"

namespace df {

void UpgradeItemsControl::Awake() {
    // The static initialiser runs on the first Awake only, so the names are registered once
    // however many items wake.
    static const bool registered = [] {
        Methods::Register("SetMaterial", &UpgradeItemsControl::SetMaterial);
        Methods::Register("ShowAnimation", &UpgradeItemsControl::ShowAnimation);
        Methods::Register("PlaySpecialEffects", &UpgradeItemsControl::PlaySpecialEffects);
        return true;
    }();
    (void)registered;
    HideEffects();
    StopAnimation();
}

void UpgradeItemsControl::HideEffects() {
    for (const auto& effect : SpecialEffects)
        if (GameObject* go = effect.get()) go->SetActive(false);
}

void UpgradeItemsControl::StopAnimation() {
    for (const auto& animator : Animators)
        if (Animator* a = animator.get()) a->SetEnabled(false);
}

void UpgradeItemsControl::ShowAnimation() {
    for (const auto& animator : Animators)
        if (Animator* a = animator.get()) a->SetEnabled(true);
    Invoke(this, "StopAnimation", 1.0f, [this] { StopAnimation(); });
}

void UpgradeItemsControl::PlaySpecialEffects() {
    for (const auto& effect : SpecialEffects)
        if (GameObject* go = effect.get()) go->SetActive(true);
    Invoke(this, "HideEffects", 1.0f, [this] { HideEffects(); });
}

void UpgradeItemsControl::SetMaterial(const std::string& text) {
    if (text.empty()) return;
    std::vector<MaterialPtr> materials;
    std::stringstream names(text);
    for (std::string name; std::getline(names, name, ':');) {
        MaterialPtr material = Resources::Load<Material>("Materials/" + name);
        if (!material) Log::Error("UpgradeItemsControl: no material Materials/", name);
        // A missing material is still pushed, as null, so later names keep their slots: with
        // "a:x:b" and no x, b stays third.
        materials.push_back(material);
    }
    for (const auto& renderer : itemRenderers)
        if (Renderer* r = renderer.get()) r->SetMaterials(materials);
}

}  // namespace df
