#pragma once
// The customer figure, about one unit tall with its origin between the feet, facing +z (the camera).
// The body mesh has two sub-meshes: 0 the body and head in vertex colours, 1 the face: a patch hugging
// the front of the head with uv 0..1 over the face, for a face texture or a cell of the face atlas
// (tiling 0.5, wrap clamp or repeat). Arms are separate so they can
// swing: origin at the shoulder, hanging down -y, the hand at kHandAnchor.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::guest {

inline constexpr Vec3 kRightShoulder{0.24f, 0.62f, 0.0f};
inline constexpr Vec3 kLeftShoulder{-0.24f, 0.62f, 0.0f};
inline constexpr Vec3 kHandAnchor{0.0f, -0.3f, 0.04f};

struct Figure {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> arm;
};

Figure MakeFigure(const Color& shirt);

}  // namespace df::guest
