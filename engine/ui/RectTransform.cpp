/*
 * Keeps two descriptions of a widget's position in step: the anchored position and the Transform's
 * local position. Resolve decides which one wins by comparing the Transform with the value last
 * written to it. The setters for anchors, pivot and anchored position resolve first, under the old
 * values, and then write the new result. Screen queries resolve the whole parent chain from the
 * root down and then combine the local transforms.
 */
#include "engine/ui/RectTransform.h"

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Selectable.h"

namespace df {

RectTransform* RectOf(const GameObject& object) {
    // The pointer test asks this for every widget; an exact type check is much cheaper than a cast,
    // and nothing derives from RectTransform.
    for (const auto& c : object.components())
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

GameObject* CreateUIObject(std::string name, Transform* parent, const Vec2& size) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    go->AddComponent<RectTransform>()->SetSizeDelta(size);
    return go;
}

// Adopts the starting local position as an anchored position, unless an earlier read or setter has
// already done so.
void RectTransform::Awake() {
    if (!synced_) Resolve(parentRect());
}

// The point in the parent's local space from which the anchored position is measured. It lies
// between the anchors at the fraction given by the pivot: in a parent of 200 by 100 with a centred
// pivot, both anchors at (0, 1) give (-100, 50).
Vec2 RectTransform::AnchorReference(const ParentRect& parent) const {
    const Vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
    return parent.size * (anchor - parent.pivot);
}

void RectTransform::Write(const Vec2& local) {
    Transform& t = transform();
    const Vec3 p = t.localPosition();
    if (p.x != local.x || p.y != local.y) t.SetLocalPosition(Vec3(local, p.z));
    // Recorded even when the Transform already had this value. Resolve compares with exact
    // equality, so a missed update here would look like a direct move.
    written_ = local;
}

void RectTransform::Resolve(const ParentRect& parent) {
    if (driven_) return;
    const Vec3 p = transform().localPosition();
    const Vec2 local(p.x, p.y);
    const Vec2 ref = AnchorReference(parent);
    // With a reference of (-100, 50), a Transform moved to (-70, 50) yields an anchored position
    // of (30, 0). If nothing moved it, the anchored position is kept instead: should the parent
    // widen from 200 to 300, the reference becomes -150 and x is rewritten to -120.
    if (!synced_ || local != written_) {
        // Moved through the Transform (or first seen): the Transform wins.
        anchored_ = local - ref;
        written_ = local;
        synced_ = true;
        return;
    }
    Write(ref + anchored_);
}

void RectTransform::ApplyLayout(const ParentRect& parent, const Vec2& anchor, const Vec2& size,
                                const Vec2& anchored) {
    // Marks a fresh rectangle as synced, which Write does not do. Any direct move picked up here
    // is replaced by the layout's position below.
    Resolve(parent);
    anchorMin_ = anchorMax_ = anchor;
    sizeDelta_ = size;
    anchored_ = anchored;
    Write(AnchorReference(parent) + anchored_);
}

ParentRect RectTransform::parentRect() const {
    const Transform* parent = transform().parent();
    // The default has zero size, so a stretched rectangle without a parent rectangle is just its
    // sizeDelta.
    if (!parent) return {};
    const RectTransform* prt = RectOf(*parent->gameObject());
    if (!prt) return {};
    return {prt->size(), prt->pivot_};
}

Vec2 RectTransform::size() const {
    // Point anchors make the size independent of the parent, which ends the climb; a stretched
    // rectangle asks its parent, which may ask its own.
    if (driven_ || anchorMin_ == anchorMax_) return sizeDelta_;
    return SizeIn(parentRect());
}

Vec2 RectTransform::anchoredPosition() const {
    // Reading may have to take up a direct move first, hence the cast in a const method.
    const_cast<RectTransform*>(this)->Resolve(parentRect());
    return anchored_;
}

void RectTransform::SetAnchoredPosition(const Vec2& v) {
    const ParentRect parent = parentRect();
    Resolve(parent);
    anchored_ = v;
    if (!driven_) Write(AnchorReference(parent) + anchored_);
}

void RectTransform::SetAnchorMin(const Vec2& v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(const Vec2& v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    const ParentRect parent = parentRect();
    // Must run before the anchors change, or a pending direct move would be measured from the
    // wrong reference. The anchored position is then kept, so the widget moves: in a centred
    // parent 200 wide, x anchors going from 0.5 to 0 with an anchored x of 10 take the local x
    // from 10 to -90.
    Resolve(parent);
    anchorMin_ = min;
    anchorMax_ = max;
    if (!driven_) Write(AnchorReference(parent) + anchored_);
}

void RectTransform::SetPivot(const Vec2& v) {
    const ParentRect parent = parentRect();
    Resolve(parent);
    // With point anchors the reference does not depend on the pivot, so the local position stays
    // and the rectangle shifts around it.
    pivot_ = v;
    if (!driven_) Write(AnchorReference(parent) + anchored_);
}

void RectTransform::SetSizeDelta(const Vec2& v) {
    // No position needs rewriting, because the reference depends on the parent's size and not on
    // this one.
    sizeDelta_ = v;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value) {
    const Vec2 parentSize = parentRect().size;
    // Undoes the parent's share in SizeIn: for a width of 300 in a parent of 400 with anchors 0.25
    // to 0.75, sizeDelta becomes 300 - 200 = 100.
    sizeDelta_[axis] = value - parentSize[axis] * (anchorMax_[axis] - anchorMin_[axis]);
}

ScreenAffine RectTransform::screenAffine() const {
    // Resolve the chain from the top so each rectangle sees its parent's current one.
    std::vector<Transform*> chain;
    for (Transform* t = &transform(); t; t = t->parent()) chain.push_back(t);
    ScreenAffine world;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        Transform* t = *it;
        if (RectTransform* rt = RectOf(*t->gameObject())) rt->Resolve(rt->parentRect());
        // The parent's product stays on the left, so a point passes through the object's own
        // transform first and the root's last. Objects without a rectangle still contribute
        // theirs.
        world = world * ScreenAffine::FromTRS(t->localPosition(), t->localRotation(), t->localScale());
    }
    return world;
}

void RectTransform::GetScreenCorners(Vec2 out[4]) const {
    const ScreenAffine a = screenAffine();
    const Vec2 mn = rectMin(), mx = rectMax();
    out[0] = a.Apply(mn);
    out[1] = a.Apply({mn.x, mx.y});
    out[2] = a.Apply(mx);
    out[3] = a.Apply({mx.x, mn.y});
}

Vec2 RectTransform::ScreenCenter() const {
    // The middle of the rectangle, which differs from the Transform's position when the pivot is
    // off centre.
    return screenAffine().Apply((rectMin() + rectMax()) * 0.5f);
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen) const {
    Vec2 local;
    // A transform that cannot be inverted contains no point. Testing in local units makes rotation
    // and scale need no special care, and the edges count as inside.
    if (!screenAffine().Invert(screen, local)) return false;
    const Vec2 mn = rectMin(), mx = rectMax();
    return local.x >= mn.x && local.x <= mx.x && local.y >= mn.y && local.y <= mx.y;
}

const RectTransform::Parts& RectTransform::parts() const {
    const auto& list = gameObject()->components();
    const ObjectId last = list.empty() ? ObjectId{} : list.back()->id();
    // The cached pointers are returned only while both the count and the newest id match. The
    // count starts at 0, so the first call always searches, as the list holds at least this
    // component.
    if (partsCount_ == list.size() && partsLast_ == last) return parts_;
    Parts p;
    for (const auto& c : list) {
        Component* comp = c.get();
        // The first component of each kind is kept, and one component fills at most one slot.
        if (auto* g = dynamic_cast<Graphic*>(comp); g && !p.graphic)
            p.graphic = g;
        else if (auto* cg = dynamic_cast<CanvasGroup*>(comp); cg && !p.group)
            p.group = cg;
        else if (auto* m = dynamic_cast<Mask*>(comp); m && !p.mask)
            p.mask = m;
        else if (auto* gl = dynamic_cast<GridLayoutGroup*>(comp); gl && !p.grid)
            p.grid = gl;
        else if (auto* ll = dynamic_cast<LinearLayoutGroup*>(comp); ll && !p.line)
            p.line = ll;
        else if (auto* cv = dynamic_cast<Canvas*>(comp); cv && !p.canvas)
            p.canvas = cv;
        else if (auto* sel = dynamic_cast<Selectable*>(comp); sel && !p.selectable)
            p.selectable = sel;
    }
    parts_ = p;
    partsCount_ = list.size();
    partsLast_ = last;
    return parts_;
}

}  // namespace df
