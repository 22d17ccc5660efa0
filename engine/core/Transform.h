/*
 * Declares the local pose, the world accessors derived from it and the parent and child links.
 * Local setters write the stored fields directly, while world setters go through the parent's
 * current pose, so set the parent before a world pose that has to hold. Links are raw pointers
 * that own nothing.
 */
#pragma once
// Pose and place in the hierarchy of one GameObject. Local values are stored; world values are
// derived from the parents on demand.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace df {

class GameObject;

// Self takes a move or turn along the transform's own axes, World along the fixed ones.
enum class Space { Self, World };

class Transform {
  public:
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}
    // Parent and children refer to a transform by address, so a copy would carry links that no
    // other transform knows of.
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return gameObject_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat localRotation() const { return localRotation_; }
    // World rotations and directions assume a unit quaternion, so input is normalized on the way
    // in.
    void SetLocalRotation(const Quat& q) { localRotation_ = glm::normalize(q); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 localEulerAngles() const { return EulerFromQuat(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { localRotation_ = QuatFromEuler(e); }

    Vec3 position() const;
    void SetPosition(const Vec3& p);
    Quat rotation() const;
    void SetRotation(const Quat& q);
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(QuatFromEuler(e)); }
    Vec3 lossyScale() const;

    // The three axes come from the rotation alone and keep unit length under any scale.
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }

    Mat4 localMatrix() const;
    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    // Directions ignore position and scale, unlike TransformPoint, which applies the full matrix.
    Vec3 TransformDirection(const Vec3& d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

    void Translate(const Vec3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vec3& worldPoint, const Vec3& worldUp = Vec3(0, 1, 0));

    Transform* parent() const { return parent_; }
    Transform* root();
    // Keeping the world pose re-computes the local values under the new parent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;
    // "a/b/c": a path of child names below this transform; the first match at each level.
    Transform* Find(std::string_view path) const;
    // This is the live list, so reparenting or reordering a child while looping over it
    // invalidates the iterators; copy it first.
    const std::vector<Transform*>& children() const { return children_; }

  private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();

    GameObject* gameObject_;
    // Null for a root, whose place among its siblings is then kept by GameObject.
    Transform* parent_ = nullptr;
    // Sibling order is the order of this list, which GetChild and Find follow.
    std::vector<Transform*> children_;
    Vec3 localPosition_{0};
    // The quaternion constructor takes w first, so this is the identity.
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
};

}  // namespace df
