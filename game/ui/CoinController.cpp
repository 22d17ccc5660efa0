/*
 * Spins the object a little each frame about an axis picked by coinAniType.
 */
#include "game/ui/CoinController.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace df {

void CoinController::Update() {
    // Scaling by the frame time gives one turn per second at any frame rate; a 0.02 s frame adds
    // 7.2 degrees.
    float degrees = 360.0f * Time::deltaTime();
    switch (coinAniType) {
        case CoinAniType::Horizontal:
            transform().Rotate(Vec3(0, 0, 1), degrees);
            break;
        case CoinAniType::Vertical:
            transform().Rotate(Vec3(1, 0, 0), degrees);
            break;
        case CoinAniType::DiagonalLeft:
            transform().Rotate(Vec3(1, 0, 1), degrees);
            break;
        case CoinAniType::DiagonalRight:
            transform().Rotate(Vec3(1, 0, 1), -degrees);
            break;
    }
}

}  // namespace df
