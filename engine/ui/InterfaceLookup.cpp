/*
 * Answers questions about the live interface by walking the canvases' object trees at each call;
 * nothing is remembered between calls. Find and DuplicateNames share one depth-first walk, parents
 * before children, which skips inactive branches and can stop early. The geometry queries force a
 * canvas update before they measure, so they see the current layout. PointOverNothing probes a
 * grid of points with the pointer raycast.
 */
#include "engine/ui/InterfaceLookup.h"

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace df {
namespace {

// Returns true once f asks to stop, and that answer unwinds the whole recursion. Testing
// activeSelf is enough because the walk only gets here through active parents.
template <class F>
bool VisitActive(GameObject& go, F&& f) {
    if (!go.activeSelf()) return false;
    if (f(go)) return true;
    for (Transform* child : go.transform().children())
        if (VisitActive(*child->gameObject(), f)) return true;
    return false;
}

template <class F>
void VisitAll(F&& f) {
    // The walk starts at the children of each root canvas, so the root canvas object itself is
    // never passed to f and cannot be found by name.
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        if (canvas->gameObject()->activeInHierarchy())
            for (Transform* child : canvas->transform().children())
                if (VisitActive(*child->gameObject(), f)) return;
}

}  // namespace

GameObject* InterfaceLookup::Find(std::string_view name) {
    GameObject* found = nullptr;
    VisitAll([&](GameObject& go) {
        if (go.name() != name) return false;
        found = &go;
        return true;
    });
    return found;
}

bool InterfaceLookup::IsInteractable(const GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    // A group alpha of exactly zero already counts as hidden, even if the widget itself would
    // accept the pointer.
    if (!CanvasGroup::BlocksRaycasts(object) || CanvasGroup::GroupAlphaOf(object) <= 0.0f) return false;
    if (const Selectable* s = object.GetComponent<Selectable>()) return s->IsInteractable();
    return CanvasGroup::AllowsInteraction(object);
}

bool InterfaceLookup::IsAtFullScale(const GameObject& object) {
    // Leaves room for rounding at the end of a tween: a scale of 0.9995 passes, 0.998 does not.
    constexpr float kTolerance = 1e-3f;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const Canvas* canvas = t->gameObject()->GetComponent<Canvas>();
        if (canvas && canvas->isRootCanvas()) break;  // its scale is the screen's, not a tween's
        const Vec3 s = t->localScale();
        if (std::fabs(s.x - 1.0f) > kTolerance || std::fabs(s.y - 1.0f) > kTolerance) return false;
    }
    return true;
}

bool InterfaceLookup::IsReadyForClick(const GameObject& object) {
    return object.activeInHierarchy() && IsInteractable(object) && IsAtFullScale(object);
}

Vec2 InterfaceLookup::Centre(const GameObject& object) {
    Canvas::ForceUpdateCanvases();
    if (const RectTransform* rt = RectOf(object)) return rt->ScreenCenter();
    return Vec2(object.transform().position());
}

ScreenRect InterfaceLookup::Bounds(const GameObject& object) {
    Canvas::ForceUpdateCanvases();
    const RectTransform* rt = RectOf(object);
    if (!rt) {
        const Vec2 p(object.transform().position());
        return {p, p};
    }
    Vec2 c[4];
    rt->GetScreenCorners(c);
    ScreenRect r{c[0], c[0]};
    // A rotated rectangle can have its extremes at any corner, so all four are compared rather
    // than two opposite ones.
    for (const Vec2& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

std::optional<Vec2> InterfaceLookup::PointOverNothing() {
    constexpr int kColumns = 15, kRows = 27;
    const Vec2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const Vec2 centre = screen * 0.5f;
    std::optional<Vec2> best;
    float bestDistance = 0;
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            // The half steps sample cell centres: on a screen 1080 wide, columns fall at 36, 108
            // and so on. With odd counts the middle cell, x 7 and y 13, is the exact screen
            // centre.
            const Vec2 p = screen * Vec2((x + 0.5f) / kColumns, (y + 0.5f) / kRows);
            const float d = glm::length(p - centre);
            // The distance is tested before the raycast, so only points that would beat the best
            // one are probed. On a tie the earlier point stays. Testing best first matters, since
            // bestDistance starts at 0 and would reject every point.
            if (best && d >= bestDistance) continue;
            if (CanvasWalker::Raycast(p)) continue;
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

std::vector<std::string> InterfaceLookup::DuplicateNames() {
    std::map<std::string, int> counts;
    VisitAll([&](GameObject& go) {
        ++counts[go.name()];
        return false;
    });
    std::vector<std::string> out;
    // The map is ordered, so each shared name comes out once, in sorted order.
    for (const auto& [name, n] : counts)
        if (n > 1) out.push_back(name);
    return out;
}

}  // namespace df
