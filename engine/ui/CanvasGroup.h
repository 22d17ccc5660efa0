#pragma once
// Fades, disables and makes click-through a whole subtree at once.

#include "engine/core/Component.h"

namespace df {

class GameObject;

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Groups further up do not apply below this one.
    bool ignoreParentGroups = false;

    // What the groups above an object (and on it) allow, for widgets that ask on demand.
    static float GroupAlphaOf(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool BlocksRaycasts(const GameObject& object);
};

}  // namespace df
