#pragma once
// The objects the renderer draws: every object active in the hierarchy, in hierarchy order.

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace df {

template <class Visit>
void ForEachActiveObject(const GameObject& object, Visit&& visit) {
    if (!object.activeSelf()) return;
    visit(object);
    for (Transform* child : object.transform().children()) ForEachActiveObject(*child->gameObject(), visit);
}

template <class Visit>
void ForEachActiveObject(Visit&& visit) {
    if (!Engine::Exists()) return;
    for (const GameObject* root : Engine::Get().roots())
        if (root) ForEachActiveObject(*root, visit);
}

}  // namespace df
