#pragma once
// On every popsicle object: its body, dip line, material values and the result camera's anchor.

#include "engine/core/Component.h"

namespace df {

class GameObject;
class Transform;

class PopsicleSetting : public Component {
  public:
    GameObject* body = nullptr;
    Transform* cameraPos = nullptr;
};

}  // namespace df
