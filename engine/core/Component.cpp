/*
 * Passes a component's enabled switch on to the engine, which sends the hooks.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace df {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // No hook is due on an inactive object; ActivateComponent reads the stored enabled_ later.
    if (!gameObject_->activeInHierarchy()) return;
    if (enabled)
        Engine::Get().ActivateComponent(*this);
    else
        Engine::Get().DeactivateComponent(*this);
}

}  // namespace df
