#pragma once
// An object in the scene: name, tag, layer, active flag, a Transform and its components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace df {

class Engine;

// The 32 layers by number, with names the content gives them ("McSeasoning", "mcFlurry", ...).
class Layers {
  public:
    static void SetName(int layer, std::string name);
    static int NameToLayer(std::string_view name);  // -1 when unnamed
    static std::string LayerToName(int layer);
};

class GameObject : public Object {
  public:
    // A new empty object at the scene root (or under parent, keeping local values at zero).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // This object first, then its parents.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    // This object first, then its children depth-first; inactive children too when includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named method (registered with Methods) on every component that has it.
    bool SendMessage(const std::string& method) const;

    // The first active object with this name, searching every scene object in hierarchy order.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);

    bool persistent() const { return persistent_; }
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class Transform;
    friend class Engine;
    friend class Component;
    friend void DontDestroyOnLoad(GameObject*);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    int RootIndex() const;
    void SetRootIndex(int index);
    void ActivateTree();    // hooks for a subtree that became active in the hierarchy
    void DeactivateTree();  // hooks for a subtree that stopped being active
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // activeInHierarchy is asked far more often than anything is shown, hidden or moved: the answer is
    // kept until the next such change anywhere (each one bumps the stamp).
    static inline std::uint64_t hierarchyStamp_ = 1;
    static void HierarchyChanged() { ++hierarchyStamp_; }
    mutable std::uint64_t activeStamp_ = 0;
    mutable bool activeCache_ = false;
    bool persistent_ = false;
    bool destroyPending_ = false;
    bool doomed_ = false;  // hooks ran; deleted at the end of the destroy pass
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

// Object creation and destruction, deferred to the end of the frame as the frame loop requires.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);

// A copy of the template registered under path, named "<template name>(Clone)". With a parent the
// template's pose is taken relative to it, unless instantiateInWorldSpace keeps it as a world pose.
// Null (with a log line) when no template exists.
GameObject* Instantiate(const std::string& path, Transform* parent = nullptr,
                        bool instantiateInWorldSpace = false);
GameObject* Instantiate(const std::string& path, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace df
