#pragma once
// A piece of behaviour on a GameObject. The engine calls the hooks; components get delayed calls,
// routines and tweens from engine helpers (Invoke, StartCoroutine, the tween module), which tie those to
// the component so they die with it.

#include "engine/core/Object.h"

namespace df {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool started() const { return started_; }

    template <class T>
    T* GetComponent() const;

    // Hooks. Awake runs inside instantiate or scene build, after the builder set the fields; Start runs
    // before the first Update once active, after whoever created the object set its fields.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend void Destroy(Component*);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableHookOn_ = false;  // OnEnable sent and OnDisable not yet
    bool started_ = false;
    bool destroyPending_ = false;
    bool doomed_ = false;
};

}  // namespace df
