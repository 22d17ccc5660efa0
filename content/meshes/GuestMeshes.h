#pragma once
// The customer figure, about one unit tall with its origin between the feet, facing +z (the camera).
// The body mesh has two sub-meshes: 0 the body and head in vertex colours, 1 the face: a patch hugging
// the front of the head with uv 0..1 over the face, for a face texture or a cell of the face atlas
// (tiling 0.5, wrap clamp or repeat). The head is all skin, the colour the face cells are painted on,
// so the face reads as part of it. Hands are separate so they can move; a sleeve joins each one to its
// shoulder: origin at the shoulder, one unit long down -y, stretched and turned to reach the hand.

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace df::guest {

inline constexpr Vec3 kRightShoulder{0.185f, 0.665f, 0.0f};
inline constexpr Vec3 kLeftShoulder{-0.185f, 0.665f, 0.0f};
inline constexpr Vec3 kHeadCentre{0.0f, 0.8f, 0.0f};
inline constexpr float kHeadRadius = 0.125f;
inline constexpr float kHandRadius = 0.05f;
inline constexpr float kSleeveRadius = 0.042f;

struct Figure {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> sleeve;
    std::shared_ptr<Mesh> hand;
};

Figure MakeFigure(const Color& shirt, const Color& skin);

}  // namespace df::guest
