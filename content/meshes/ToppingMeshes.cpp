/*
 * Builds each small topping from one primitive on a fresh MeshBuilder, with paint and placement
 * set before the shape is added. The two confetti pieces compute only a 2D outline and share a
 * helper that extrudes it to a thin plate.
 */
#include "content/meshes/ToppingMeshes.h"

#include <cmath>
#include <numbers>

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::toppings {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::shared_ptr<Mesh> Flat(const char* name, const Outline& outline, const Color& color) {
    MeshBuilder b(name);
    b.Paint(color);
    ExtrudeOptions o;
    o.depth = 0.015f;
    b.Extrude(outline, o);
    return b.Build();
}

}  // namespace

std::shared_ptr<Mesh> Sprinkle(const Color& color) {
    MeshBuilder b("Sprinkle");
    b.Paint(color);
    b.Place(Vec3(0), Vec3(0, 0, 90));
    b.Capsule(0.018f, 0.11f, 4, 6);
    return b.Build();
}

std::shared_ptr<Mesh> PeanutPiece() {
    MeshBuilder b("PeanutPiece");
    b.Paint(palette::kPeanut);
    // The uneven scale squashes the 0.045 sphere to half-axes of about 0.045, 0.027 and 0.034.
    b.Place(Vec3(0), Vec3(0, 20, 0), Vec3(1.0f, 0.6f, 0.75f));
    b.Sphere(0.045f, 4, 6);
    return b.Build();
}

std::shared_ptr<Mesh> ChocolateChip() {
    MeshBuilder b("ChocolateChip");
    b.Paint(palette::kChocolate);
    b.Place(Vec3(0, -0.02f, 0));
    b.Cylinder(0.035f, 0.0f, 0.05f, 8, true);
    return b.Build();
}

std::shared_ptr<Mesh> StarConfetti(const Color& color) {
    Outline star;
    for (int k = 0; k < 10; ++k) {
        // Starts at 90 degrees and steps by 36, so k = 0 puts a tip at (0, 0.05) and odd k gives
        // the notches.
        const float a = 0.5f * kPi + kPi * static_cast<float>(k) / 5.0f;
        const float r = k % 2 == 0 ? 0.05f : 0.022f;
        star.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return Flat("StarConfetti", star, color);
}

std::shared_ptr<Mesh> HeartConfetti(const Color& color) {
    Outline heart;
    for (int k = 0; k < 12; ++k) {
        // Counting t down from pi runs the outline counterclockwise, like the star's: k = 0 is the
        // bottom point (0, -0.051), k = 6 the top notch (0, 0.015).
        const float t = kPi - 2.0f * kPi * static_cast<float>(k) / 12.0f;
        const float s = std::sin(t);
        heart.emplace_back(0.003f * 16 * s * s * s, 0.003f * (13 * std::cos(t) - 5 * std::cos(2 * t) -
                                                              2 * std::cos(3 * t) - std::cos(4 * t)));
    }
    return Flat("HeartConfetti", heart, color);
}

}  // namespace df::toppings
