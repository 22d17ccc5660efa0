#include "content/meshes/GuestMeshes.h"

#include <cmath>
#include <numbers>

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::guest {
namespace {

constexpr Vec3 kHeadCentre{0, 0.84f, 0};
constexpr float kHeadRadius = 0.2f;
constexpr float kFaceSize = 0.3f;  // the face square, seen from the front

// A patch of a sphere just outside the head, so the face shades exactly like the head around it;
// its uv is the front view of the face square.
void FacePatch(MeshBuilder& b) {
    constexpr int kSteps = 8;
    // Wide enough to show the whole face square, no wider, so atlas cells never bleed in.
    constexpr float kSpread = 47.0f * std::numbers::pi_v<float> / 180.0f;
    const float r = kHeadRadius * 1.01f;
    const auto base = static_cast<std::uint32_t>(b.vertexCount());
    for (int i = 0; i <= kSteps; ++i) {
        const float yaw = kSpread * (2.0f * static_cast<float>(i) / kSteps - 1.0f);
        for (int j = 0; j <= kSteps; ++j) {
            const float pitch = kSpread * (2.0f * static_cast<float>(j) / kSteps - 1.0f);
            const Vec3 dir(std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch));
            // Seen from the front, +x (the figure's right) is the picture's left.
            const Vec2 uv(0.5f - dir.x * r / kFaceSize, 0.5f + dir.y * r / kFaceSize);
            b.Vertex(kHeadCentre + dir * r, dir, uv);
        }
    }
    const auto row = static_cast<std::uint32_t>(kSteps + 1);
    for (std::uint32_t i = 0; i < kSteps; ++i)
        for (std::uint32_t j = 0; j < kSteps; ++j) {
            const std::uint32_t a = base + i * row + j;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
}

}  // namespace

Figure MakeFigure(const Color& shirt) {
    MeshBuilder b("GuestBody");
    b.Paint(shirt);
    b.Lathe({Vec2(0, 0.12f), Vec2(0.2f, 0.12f), Vec2(0.24f, 0.3f), Vec2(0.22f, 0.6f), Vec2(0.12f, 0.68f),
             Vec2(0, 0.68f)},
            16);
    b.Paint(palette::kDarkWood);
    for (const float x : {-0.1f, 0.1f}) {
        b.Place(Vec3(x, 0, 0.02f));
        b.Capsule(0.07f, 0.26f, 4, 8);
    }
    b.Paint(palette::kSkin);
    b.Place(kHeadCentre);
    b.Sphere(kHeadRadius, 8, 14);
    b.Paint(palette::kInk);
    b.Place(Vec3(0, 0.9f, -0.02f), Vec3(0), Vec3(1.05f, 0.85f, 1.05f));
    b.Sphere(0.2f, 6, 12);
    b.SubMesh(1);
    b.Paint(palette::kWhite);
    b.Place(Vec3(0));
    FacePatch(b);

    MeshBuilder arm("GuestArm");
    arm.Paint(shirt);
    arm.Place(Vec3(0, -0.12f, 0));
    arm.Capsule(0.06f, 0.3f, 4, 8);
    arm.Paint(palette::kSkin);
    arm.Place(kHandAnchor);
    arm.Sphere(0.07f, 4, 8);
    return Figure{b.Build(), arm.Build()};
}

}  // namespace df::guest
