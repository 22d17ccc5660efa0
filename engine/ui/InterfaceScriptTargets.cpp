/*
 * Turns the names in a script into screen points to press, or into a reason why that is not
 * possible yet. Interface targets are found through InterfaceLookup and must pass its readiness
 * checks; scene targets are projected through the main camera. The reason is written only when no
 * point is returned, so callers must pass a valid whyNot and read it only then.
 */
#include "engine/ui/InterfaceScriptTargets.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceLookup.h"

namespace df {
namespace {

// The last gate shared by Clickable and Pickable. Interactability is tested first, so an object
// that fails both checks reports that one.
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
    // A negative index means the named object itself; 0 is its first child.
    if (index >= 0) {
        Transform* child = go->transform().GetChild(index);
        if (!child) {
            *whyNot = "it has no child " + std::to_string(index);
            return std::nullopt;
        }
        // Find only vouches for the named object, so the child's own state is checked here, which
        // also gives a clearer reason than "not interactable".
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
        // The child count must be tested before GetChild(0) is dereferenced below.
        if (!go->activeInHierarchy() || button->childCount() == 0) continue;
        const Image* picture = button->GetChild(0)->gameObject()->GetComponent<Image>();
        // The first button with the sprite decides: if it is not ready, later buttons with the
        // same sprite are not tried. The point returned is the centre of the button, not of its
        // picture.
        if (picture && picture->spriteName() == sprite) return ReadyCentre(*go, whyNot);
    }
    *whyNot = "no active child shows the sprite \"" + sprite + "\"";
    return std::nullopt;
}

std::optional<Vec2> InterfaceScriptTargets::Touchable(const std::string& name, std::string* whyNot) {
    GameObject* go = GameObject::Find(name);
    if (!go) {
        *whyNot = "no active scene object of that name";
        return std::nullopt;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        *whyNot = "there is no main camera";
        return std::nullopt;
    }
    // Where a finger would aim: the middle of what can be hit, else of what is drawn.
    Vec3 aim = go->transform().position();
    if (auto* collider = go->GetComponentInChildren<Collider>()) {
        aim = collider->bounds().center;
    } else if (auto* renderer = go->GetComponentInChildren<Renderer>()) {
        aim = renderer->bounds().center;
    }
    const Vec3 screen = camera->WorldToScreenPoint(aim);
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A point at or behind the camera (z not above 0) can still have x and y within the screen, so
    // depth is tested too. The upper edges are exclusive: at width 1080, x may be 0 but not 1080.
    // Whether a widget covers the point is not checked here; IsOverInterface answers that.
    if (screen.z <= 0 || screen.x < 0 || screen.y < 0 || screen.x >= w || screen.y >= h) {
        *whyNot = "it is not on the screen";
        return std::nullopt;
    }
    return Vec2(screen.x, screen.y);
}

bool InterfaceScriptTargets::IsOverInterface(const Vec2& screenPoint) {
    return CanvasWalker::Raycast(screenPoint) != nullptr;
}

}  // namespace df
