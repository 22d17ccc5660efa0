/*
 * Computes world poses by walking up the parent chain and turns world-space writes back into local
 * values, which are the only pose stored. Nothing is cached, so a change to a parent shows in its
 * descendants at the next read, at a cost that grows with depth. Reparenting and reordering edit
 * the raw pointer lists on both sides of the link and tell GameObject, which keeps the order of
 * the roots.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace df {

Mat4 Transform::localMatrix() const {
    // Scale applies first, then rotation, then translation. With scale 2, a quarter turn about z
    // and an offset of (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and finally (5,
    // 2, 0).
    Mat4 m = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
    return parent_ ? parent_->localToWorldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quat Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quat& q) {
    // Solves parent * local = q for local; normalizing keeps rounding from building up over
    // repeated writes.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::lossyScale() const {
    // Multiplies scales per axis and ignores the rotations between levels, so it is not exact when
    // a rotated child sits under an unevenly scaled parent.
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(localToWorldMatrix() * Vec4(p, 1));
}

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1));
}

void Transform::Translate(const Vec3& delta, Space relativeTo) {
    // The delta is only rotated, so its length is in world units whatever the scale.
    if (relativeTo == Space::Self)
        SetPosition(position() + TransformDirection(delta));
    else
        SetPosition(position() + delta);
}

void Transform::Rotate(const Vec3& eulerDegrees, Space relativeTo) {
    const Quat q = QuatFromEuler(eulerDegrees);
    // Multiplying on the right turns about the transform's own axes; on the left, as below, about
    // the world's.
    if (relativeTo == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space relativeTo) {
    const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (relativeTo == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
    const Vec3 f = worldPoint - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
    if (glm::dot(f, f) < 1e-12f) return;
    // quatLookAtLH builds a rotation whose +Z looks along the direction: our forward.
    SetRotation(glm::quatLookAtLH(glm::normalize(f), worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // Relies on a child with a parent being listed in that parent's children_; SetParent keeps
    // both sides in step.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
    GameObject::HierarchyChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf also counts the transform itself, so making it its own parent is refused here too.
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose and the active state have to be read before the link changes, since they
    // depend on the old parent.
    const Vec3 worldPos = position();
    const Quat worldRot = rotation();
    const Vec3 worldScale = lossyScale();
    const bool wasActive = gameObject_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    GameObject::HierarchyChanged();
    if (newParent) newParent->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1);
        // Divides by the size of the parent's scale and puts its sign back. World scale 6 under
        // parent scale -2 gives 6 / 2 * -1 = -3, and -2 * -3 is 6 again. On an axis where the
        // parent's scale is 0 the sign makes the local scale 0, not a huge number.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), Vec3(1e-12f)) * glm::sign(parentScale);
    }
    gameObject_->OnParentChanged(wasActive);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return gameObject_->RootIndex();
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject_->SetRootIndex(index);
        return;
    }
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The range is that of the list without this child. Moving A to 2 in A, B, C leaves B, C, and
    // inserting at 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Under a parent, the oversized index is clamped to the end of the list.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // Takes the first child of that name and never backtracks: if two children are called "a"
        // and only the second has a "b", "a/b" finds nothing. An empty path returns this
        // transform.
        for (Transform* child : current->children_) {
            if (child->gameObject_->name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(current);
}

}  // namespace df
