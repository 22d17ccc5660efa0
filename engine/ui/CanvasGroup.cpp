/*
 * Combines the canvas groups on an object and its ancestors, walking up the parents on each call
 * with nothing cached. Alphas multiply, so two groups at 0.5 give 0.25, while one false flag is
 * enough to deny interaction or raycasts.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace df {
namespace {
// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject& object, F&& f) {
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            // A disabled group is skipped entirely, so its ignoreParentGroups does not end the
            // walk.
            if (!g->enabled()) continue;
            f(*g);
            if (g->ignoreParentGroups) return;
        }
    }
}
}  // namespace

float CanvasGroup::GroupAlphaOf(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::BlocksRaycasts(const GameObject& object) {
    bool ok = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace df
