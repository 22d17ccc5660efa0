#pragma once
// Base of everything that holds the food while it is made (the moulds, the McFlurry and cone cups).

#include "engine/core/Component.h"

namespace df {

class Transform;

class ModelBaseSetting : public Component {
  public:
    // Runs once the object is created, with its children in place.
    virtual void OnCreate() {}
    // Where the cup shows its taste tips; moulds have none.
    virtual Transform* GetTasteTipsPos() { return nullptr; }

    void Awake() override { OnCreate(); }
};

}  // namespace df
