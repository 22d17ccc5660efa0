#include "engine/ui/InterfaceScriptTargets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"

namespace df {
namespace {

std::optional<Vec2> ReadyCentre(const GameObject& go, std::string* whyNot) {
    if (!InterfaceLookup::IsInteractable(go)) {
        *whyNot = "not interactable";
        return std::nullopt;
    }
    if (!InterfaceLookup::IsAtFullScale(go)) {
        *whyNot = "not at full scale yet";
        return std::nullopt;
    }
    return InterfaceLookup::Centre(go);
}

}  // namespace

std::optional<Vec2> InterfaceScriptTargets::Clickable(const std::string& name, int index,
                                                      std::string* whyNot) {
    GameObject* go = InterfaceLookup::Find(name);
    if (!go) {
        *whyNot = "no active interface object of that name";
        return std::nullopt;
    }
    if (index >= 0) {
        Transform* child = go->transform().GetChild(index);
        if (!child) {
            *whyNot = "it has no child " + std::to_string(index);
            return std::nullopt;
        }
        if (!child->gameObject()->activeInHierarchy()) {
            *whyNot = "its child " + std::to_string(index) + " is hidden";
            return std::nullopt;
        }
        go = child->gameObject();
    }
    return ReadyCentre(*go, whyNot);
}

std::optional<Vec2> InterfaceScriptTargets::Pickable(const std::string& name, const std::string& sprite,
                                                     std::string* whyNot) {
    GameObject* row = InterfaceLookup::Find(name);
    if (!row) {
        *whyNot = "no active interface object of that name";
        return std::nullopt;
    }
    // The choice rows show each item's picture on the first child of a button.
    for (Transform* button : row->transform().children()) {
        GameObject* go = button->gameObject();
        if (!go->activeInHierarchy() || button->childCount() == 0) continue;
        const Image* picture = button->GetChild(0)->gameObject()->GetComponent<Image>();
        if (picture && picture->spriteName() == sprite) return ReadyCentre(*go, whyNot);
    }
    *whyNot = "no active child shows the sprite \"" + sprite + "\"";
    return std::nullopt;
}

bool InterfaceScriptTargets::IsOverInterface(const Vec2& screenPoint) {
    return CanvasWalker::Raycast(screenPoint) != nullptr;
}

}  // namespace df
