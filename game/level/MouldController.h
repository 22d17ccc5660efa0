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
    Handle<GameObject> lid, bottom;  // parents of the pot's lid and bottom halves
    Handle<GameObject> libModel;     // the lid half's model; the mould's second half goes under it
    Handle<GameObject> SnapperFinishFx;
    std::vector<std::string> potLid, potBottom;  // template paths by pot number
    Handle<Animator> shakeAni;
    Handle<GameObject> shakeObject;  // the object the taiyaki's shaking animation moves

    // Creates pot variant n under the lid and under the bottom.
    void InstancePot(int n);
    // The end of a taiyaki bake: the shaking object settles and the finish effect shows.
    void SnapperBakeFinish();
};

}  // namespace df
