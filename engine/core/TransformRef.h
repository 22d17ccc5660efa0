#pragma once
// A scene reference to a transform. A Transform lives inside its GameObject and is no Object of its
// own, so the reference holds a handle to the owner and reads as null once the owner is destroyed.

#include <cstddef>

#include "engine/core/GameObject.h"

namespace df {

class TransformRef {
  public:
    TransformRef() = default;
    TransformRef(std::nullptr_t) {}
    TransformRef(Transform* transform) : owner_(transform ? transform->gameObject() : nullptr) {}
    TransformRef(Transform& transform) : owner_(transform.gameObject()) {}

    Transform* get() const {
        GameObject* owner = owner_.get();
        return owner ? &owner->transform() : nullptr;
    }
    Transform* operator->() const { return get(); }
    Transform& operator*() const { return *get(); }
    explicit operator bool() const { return owner_.get() != nullptr; }
    operator Transform*() const { return get(); }
    GameObject* gameObject() const { return owner_.get(); }
    void reset() { owner_.reset(); }

    friend bool operator==(const TransformRef& a, const TransformRef& b) { return a.get() == b.get(); }
    friend bool operator==(const TransformRef& a, Transform* b) { return a.get() == b; }
    friend bool operator==(const TransformRef& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    Handle<GameObject> owner_;
};

}  // namespace df
