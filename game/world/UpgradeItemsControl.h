#pragma once
// On each scene-upgrade item template: its effects and animators, quiet until the item is bought, and
// the renderers that take the item's materials ("Materials/" + each name of "a:b").

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"

namespace df {

class UpgradeItemsControl : public Component {
  public:
    std::vector<Handle<GameObject>> SpecialEffects;
    std::vector<Handle<Animator>> Animators;
    std::vector<Handle<Renderer>> itemRenderers;

    // Effects hidden, animators off: an item built at level start stands still.
    void Awake() override;
    // The show-off of an item just bought: the animators play for a second.
    void ShowAnimation();
    // The effects show for a second.
    void PlaySpecialEffects();
    // Names split at ":" and loaded from "Materials/"; every renderer gets that array. Empty changes
    // nothing.
    void SetMaterial(const std::string& text);

  private:
    void StopAnimation();
    void HideEffects();
};

}  // namespace df
