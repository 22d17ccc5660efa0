/*
 * Walks a canvas's object tree from the root down, carrying a State that each object derives from
 * its parent's. RootState seeds the walk and Enter makes each child's state, resolving the child's
 * rectangle on the way, so layout, pointer tests and draw collection all work from the same
 * geometry. Drawing lists an object before its children and takes siblings in order; the pointer
 * test visits them in reverse, so the first graphic it finds is the one drawn on top.
 */
#include "engine/ui/CanvasWalker.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace df {
namespace {

// What an object hands to its children, after its own group, layout and mask have been applied.
// parts stays null for an object without a RectTransform, which then draws nothing and catches
// nothing itself.
struct State {
    ScreenAffine world;
    ParentRect rect;
    ScreenRect clip;
    float alpha = 1.0f;
    bool blocks = true;
    const RectTransform::Parts* parts = nullptr;
};

// Axis-aligned screen box around a local rectangle. All four corners are transformed, because
// under rotation any of them can be the extreme one.
ScreenRect Bounds(const ScreenAffine& a, const Vec2& mn, const Vec2& mx) {
    const Vec2 c[4] = {a.Apply(mn), a.Apply({mn.x, mx.y}), a.Apply(mx), a.Apply({mx.x, mn.y})};
    ScreenRect r{c[0], c[0]};
    for (const Vec2& p : c) {
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

// Applies what this object's parts say to the state its children inherit.
void ApplyParts(State& s) {
    // parts, world and rect must be set before this runs: the layout groups read rect, and the
    // mask reads both world and rect.
    const RectTransform::Parts& p = *s.parts;
    if (p.group && p.group->enabled()) {
        // A group that ignores its parents replaces the inherited values instead of combining
        // them: under a parent alpha of 0.5, its own 0.8 gives 0.8 here and 0.4 in the other
        // branch.
        if (p.group->ignoreParentGroups) {
            s.alpha = p.group->alpha;
            s.blocks = p.group->blocksRaycasts;
        } else {
            s.alpha *= p.group->alpha;
            s.blocks = s.blocks && p.group->blocksRaycasts;
        }
    }
    // The groups place the children now, before the walk enters any child and reads its rectangle.
    if (p.grid && p.grid->enabled()) p.grid->Apply(s.rect);
    if (p.line && p.line->enabled()) p.line->Apply(s.rect);
    // Nested masks intersect, so a child never gets a larger clip than its parent. The local
    // corners are measured from the pivot: a size of 100 with pivot 0.5 runs from -50 to 50.
    if (p.mask && p.mask->enabled() && p.graphic)
        s.clip = s.clip.Intersect(
            Bounds(s.world, -s.rect.pivot * s.rect.size, (Vec2(1.0f) - s.rect.pivot) * s.rect.size));
}

// Returns false for an inactive object and leaves s untouched; the callers then skip the whole
// subtree.
bool Enter(GameObject& go, const State& parent, State& s) {
    if (!go.activeSelf()) return false;
    const Transform& t = go.transform();
    s = parent;
    RectTransform* rt = RectOf(go);
    // The rectangle is brought in line with the parent's before the local transform is read below,
    // so world uses the placed position.
    if (rt) rt->Resolve(parent.rect);
    s.world = parent.world.Then(t.localPosition(), t.localRotation(), t.localScale());
    // Without a RectTransform the children get a default parent rectangle, but transform, clip and
    // alpha still pass through.
    if (!rt) {
        s.rect = {};
        s.parts = nullptr;
        return true;
    }
    s.rect = {rt->SizeIn(parent.rect), rt->pivot()};
    s.parts = &rt->parts();
    ApplyParts(s);
    return true;
}

// The root does not go through Enter: it has no parent rectangle, and takes identity rotation and
// the canvas's scale factor on every axis. Refresh comes first, so the scale and size read after
// it are current. The canvas must have a RectTransform.
State RootState(Canvas& canvas) {
    canvas.Refresh();
    State s;
    RectTransform* rt = canvas.rectTransform();
    const float k = canvas.scaleFactor();
    s.world = ScreenAffine::FromTRS(canvas.transform().position(), Quat(1, 0, 0, 0), Vec3(k));
    s.rect = {rt->sizeDelta(), rt->pivot()};
    s.parts = &rt->parts();
    ApplyParts(s);
    return s;
}

// The clip is tested in screen pixels, then the point is taken back to local units, so a rotated
// graphic is tested against its true rectangle and not its bounding box. Edges count as inside; if
// the transform cannot be inverted, the point counts as outside.
bool Inside(const State& s, const Vec2& p) {
    if (!s.clip.Contains(p)) return false;
    Vec2 local;
    if (!s.world.Invert(p, local)) return false;
    const Vec2 mn = -s.rect.pivot * s.rect.size, mx = mn + s.rect.size;
    return local.x >= mn.x && local.x <= mx.x && local.y >= mn.y && local.y <= mx.y;
}

Graphic* HitSelf(const State& s, const Vec2& p) {
    if (!s.parts || !s.parts->graphic) return nullptr;
    Graphic* g = s.parts->graphic;
    if (!g->raycastTarget || !g->enabled()) return nullptr;
    return Inside(s, p) ? g : nullptr;
}

Graphic* HitChildren(const GameObject& go, const State& s, const Vec2& p);

Graphic* Hit(GameObject& go, const State& parent, const Vec2& p) {
    State s;
    if (!Enter(go, parent, s)) return nullptr;
    // A group that lets the pointer through (or is invisible) hides its whole subtree from it.
    if (!s.blocks || s.alpha <= 0.0f) return nullptr;
    // Children are drawn over their parent, so they are asked first.
    if (Graphic* g = HitChildren(go, s, p)) return g;
    return HitSelf(s, p);
}

Graphic* HitChildren(const GameObject& go, const State& s, const Vec2& p) {
    const auto& kids = go.transform().children();
    // Counts down from the last sibling, the top-most one. The test before the decrement keeps the
    // unsigned index from wrapping and skips an empty list.
    for (std::size_t i = kids.size(); i-- > 0;)
        if (Graphic* g = Hit(*kids[i]->gameObject(), s, p)) return g;
    return nullptr;
}

// The placing happens inside Enter and ApplyParts; the state is kept only to go one level deeper.
void LayoutChildren(const GameObject& go, const State& s) {
    for (Transform* child : go.transform().children()) {
        State c;
        if (Enter(*child->gameObject(), s, c)) LayoutChildren(*child->gameObject(), c);
    }
}

void Collect(const GameObject& go, const State& s, std::vector<UIDrawItem>& out) {
    if (s.parts && s.parts->graphic && s.parts->graphic->enabled()) {
        // A mask with its graphic hidden still clips its children, since ApplyParts has already
        // narrowed the clip; only its own draw item is left out.
        const bool hiddenMask = s.parts->mask && s.parts->mask->enabled() && !s.parts->mask->showMaskGraphic;
        if (!hiddenMask) {
            UIDrawItem item;
            item.graphic = s.parts->graphic;
            item.affine = s.world;
            item.rectMin = -s.rect.pivot * s.rect.size;
            item.rectMax = item.rectMin + s.rect.size;
            item.clip = s.clip;
            item.alpha = s.alpha * item.graphic->color.a;
            if (s.parts->selectable && s.parts->selectable->enabled())
                item.tint = s.parts->selectable->tint();
            out.push_back(item);
        }
    }
    for (Transform* child : go.transform().children()) {
        State c;
        if (Enter(*child->gameObject(), s, c)) Collect(*child->gameObject(), c, out);
    }
}

}  // namespace

void CanvasWalker::Layout(Canvas& canvas) {
    const State root = RootState(canvas);
    LayoutChildren(*canvas.gameObject(), root);
}

Graphic* CanvasWalker::Raycast(Canvas& canvas, const Vec2& screen) {
    // Enter looks only at each object's own active flag, so inactive ancestors of the canvas have
    // to be ruled out here.
    if (!canvas.gameObject()->activeInHierarchy()) return nullptr;
    const State root = RootState(canvas);
    if (!root.blocks || root.alpha <= 0.0f) return nullptr;
    if (Graphic* g = HitChildren(*canvas.gameObject(), root, screen)) return g;
    return HitSelf(root, screen);
}

Graphic* CanvasWalker::Raycast(const Vec2& screen) {
    const auto canvases = Canvas::RootCanvasesInDrawOrder();
    // Goes from the canvas drawn last to the one drawn first, so a hit on an upper canvas hides
    // those below.
    for (std::size_t i = canvases.size(); i-- > 0;)
        if (Graphic* g = Raycast(*canvases[i], screen)) return g;
    return nullptr;
}

void CanvasWalker::CollectDrawList(Canvas& canvas, std::vector<UIDrawItem>& out) {
    if (!canvas.gameObject()->activeInHierarchy()) return;
    const State root = RootState(canvas);
    Collect(*canvas.gameObject(), root, out);
}

void CanvasWalker::CollectDrawList(std::vector<UIDrawItem>& out) {
    for (Canvas* c : Canvas::RootCanvasesInDrawOrder()) CollectDrawList(*c, out);
}

}  // namespace df
