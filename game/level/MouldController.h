#pragma once
// The controller of the active mould of the set (popsicle or taiyaki): lid, bottom and pot variants.

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace df {

class Animator;
class GameObject;

class MouldController : public Component {
  public:
    GameObject *lid = nullptr, *bottom = nullptr;  // parents of the pot's lid and bottom halves
    GameObject* libModel = nullptr;  // the lid half's model; the mould's second half goes under it
    GameObject* SnapperFinishFx = nullptr;
    std::vector<std::string> potLid, potBottom;  // template paths by pot number
    Animator* shakeAni = nullptr;
    GameObject* shakeObject = nullptr;  // the object the taiyaki's shaking animation moves

    // Creates pot variant n under the lid and under the bottom.
    void InstancePot(int n);
    // The end of a taiyaki bake: the shaking object settles and the finish effect shows.
    void SnapperBakeFinish();
};

}  // namespace df
