#pragma once
// The wheel angle of a turntable prize: the wheel face turns a number of whole turns and stops with
// the won slot under the pointer. The six slots sit 60 degrees apart.

#include "engine/core/Component.h"

namespace df {

class LuckManage : public Component {
  public:
    static inline LuckManage* _instance = nullptr;

    static constexpr int kRotationNum = 8;
    int rotationNum = kRotationNum;  // whole turns before the wheel stops
    int luckNum = 0;      // not used

    // rotationNum x 360 + (num - 1) x 60 for slots 2..6; rotationNum x 360 for slot 1 (and any other).
    float RewardNumber(int num) const { return StopAngle(num, rotationNum); }
    static float StopAngle(int num, int rotationNum);

    void Awake() override;
    void OnDestroy() override;
    ~LuckManage() override;
};

}  // namespace df
