#pragma once
// The upgrade view's shot of the room: where the camera stands and how it sees. The level controller
// flies there; the room's upgrade items are laid out under the buttons this shot shows.

#include "engine/core/Math.h"

namespace df::upgradeview {

inline const Vec3 kPosition{-23.7f, 13.3f, 13.4f};
inline const Vec3 kEuler{4.3f, 153.4f, 0.0f};
inline const Vec2 kSensorSize{24.89f, 18.66f};
inline constexpr float kFocalLength = 25.56453f;
inline constexpr float kFarClipPlane = 1000.0f;

}  // namespace df::upgradeview
