#include "game/level/PopsicleSetting.h"

#include "engine/core/GameObject.h"

namespace df {

void PopsicleSetting::Awake() {
    if (Transform* child = transform().Find("Fx")) fx = child->gameObject();
}

}  // namespace df
