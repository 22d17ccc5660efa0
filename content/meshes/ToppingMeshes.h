#pragma once
// Topping pieces, a few dozen triangles each, centred on their origin, in palette colours
// (or white for the ones the topping step tints).

#include <memory>

#include "engine/render/Mesh.h"

namespace df::toppings {

std::shared_ptr<Mesh> Sprinkle(const Color& color);
std::shared_ptr<Mesh> PeanutPiece();
std::shared_ptr<Mesh> ChocolateChip();
std::shared_ptr<Mesh> StarConfetti(const Color& color);
std::shared_ptr<Mesh> HeartConfetti(const Color& color);

}  // namespace df::toppings
