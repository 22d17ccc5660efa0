#pragma once
// The customer figure, about one unit tall with its origin between the feet, facing +z (the camera).
// The body mesh has two sub-meshes: 0 the body and head in vertex colours, 1 the face: a patch hugging
// the front of the head with uv 0..1 over the face, for a face texture or a cell of the face atlas
// (tiling 0.5, wrap clamp or repeat). The head is all skin, the colour the face cells are painted on,
// so the face reads as part of it. Hands are separate so they can move; a sleeve joins each one to its
// shoulder: origin at the shoulder, one unit long down -y, stretched and turned to reach the hand.
// The hair is part of the body mesh in its own vertex colour: a cap over the top, back and sides of the
// head whose hairline stays above and beside the face patch, in one of a few styles.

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

enum class HairStyle { Crop, Fringe, Bun, Pigtails };
inline constexpr int kHairStyleCount = 4;

struct Hair {
    HairStyle style = HairStyle::Crop;
    Color colour{0.3f, 0.19f, 0.13f};
};

// The height of the hair's highest point above the figure's origin, for what floats over the head.
float HairTop(HairStyle style);

struct Figure {
    std::shared_ptr<Mesh> body;
    std::shared_ptr<Mesh> sleeve;
    std::shared_ptr<Mesh> hand;
};

Figure MakeFigure(const Color& shirt, const Color& skin, const Hair& hair = {});

}  // namespace df::guest
