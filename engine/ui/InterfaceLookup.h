#pragma once
// How scripts and the built-in player find interface objects: by name among the active objects on
// canvases, whether a tap would work on one yet (active, interactable, at full scale), and where to
// tap it. No two active interface objects may share a name; DuplicateNames tells which do.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/ScreenAffine.h"

namespace df {

class GameObject;

class InterfaceLookup {
  public:
    // The first active interface object with this name in draw order, or null.
    static GameObject* Find(std::string_view name);
    // Interactable: its widget (or, for a plain graphic, the canvas groups above) accepts the pointer,
    // and no group above hides it or lets the pointer through.
    static bool IsInteractable(const GameObject& object);
    // Every scale from the object up to its canvas is 1 on x and y: pop-in tweens are over.
    static bool IsAtFullScale(const GameObject& object);
    static bool IsReadyForClick(const GameObject& object);
    // The centre of its rectangle in screen pixels.
    static Vec2 Centre(const GameObject& object);
    // The smallest screen rectangle holding its four corners, in pixels (a point for a scene object).
    static ScreenRect Bounds(const GameObject& object);
    // A screen point over no interface element, nearest the screen centre on a coarse grid, for a press
    // that must reach the scene; none when the interface covers the whole screen.
    static std::optional<Vec2> PointOverNothing();
    // Names shared by two or more active interface objects.
    static std::vector<std::string> DuplicateNames();
};

}  // namespace df
