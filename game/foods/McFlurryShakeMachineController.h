#pragma once
// The churn machine: its switch turns while the player stirs, it wobbles (its animator) during a
// stroke, and it carries the pot the player chose in the shop.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/TransformRef.h"

namespace df {

class Animator;

class McFlurryShakeMachineController : public Component {
  public:
    TransformRef switchOnTran;  // turned about its local z
    TransformRef potParent;
    std::vector<std::string> mcPot;  // template paths of the pot variants
    Handle<GameObject> doudong1, doudong2;
    Handle<Animator> ani;

    void Start() override;
    void InstantiateMcPot(int num);
    // Enables or disables the wobble; "isDouDong" is set true either way.
    void SetDongdouAni(bool enable);
    void SetDoudongFx(bool) {}
};

}  // namespace df
