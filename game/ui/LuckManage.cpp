/*
 * Turns a slot number into a wheel angle and keeps the scene's current instance reachable.
 */
#include "game/ui/LuckManage.h"

namespace df {

float LuckManage::StopAngle(int num, int rotationNum) {
    const float turns = static_cast<float>(rotationNum) * 360.0f;
    // Slot 4 with 8 turns gives 2880 + 180 = 3060 degrees.
    if (num >= 2 && num <= 6) return turns + static_cast<float>(num - 1) * 60.0f;
    return turns;
}

void LuckManage::Awake() {
    _instance = this;
}

void LuckManage::OnDestroy() {
    // An older instance must not clear a newer one.
    if (_instance == this) _instance = nullptr;
}

LuckManage::~LuckManage() {
    if (_instance == this) _instance = nullptr;
}

}  // namespace df
