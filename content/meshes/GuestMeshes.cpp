#include "content/meshes/GuestMeshes.h"

#include <cmath>
#include <numbers>

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::guest {
namespace {

// The face square seen from the front: most of the head's front, so the eyes and smile read at a glance.
constexpr float kFaceSize = kHeadRadius * 1.3f;

// A patch of a sphere just outside the head, so the face shades exactly like the head around it;
// its uv is the front view of the face square.
void FacePatch(MeshBuilder& b) {
    constexpr int kSteps = 8;
    // Wide enough to show the whole face square, no wider, so atlas cells never bleed in.
    const float r = kHeadRadius * 1.01f;
    const float spread = std::asin(0.5f * kFaceSize / r);
    const auto base = static_cast<std::uint32_t>(b.vertexCount());
    for (int i = 0; i <= kSteps; ++i) {
        const float yaw = spread * (2.0f * static_cast<float>(i) / kSteps - 1.0f);
        for (int j = 0; j <= kSteps; ++j) {
            const float pitch = spread * (2.0f * static_cast<float>(j) / kSteps - 1.0f);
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

Figure MakeFigure(const Color& shirt, const Color& skin) {
    MeshBuilder b("GuestBody");
    // Legs and hips stand behind the table's edge; only the chest and shoulders show above it.
    b.Paint(palette::kDarkWood);
    for (const float x : {-0.075f, 0.075f}) {
        b.Place(Vec3(x, 0.2f, 0));
        b.Capsule(0.06f, 0.42f, 3, 8);
    }
    b.Paint(shirt);
    b.Place(Vec3(0));
    b.Lathe({Vec2(0, 0.36f), Vec2(0.15f, 0.36f), Vec2(0.18f, 0.46f), Vec2(0.185f, 0.6f), Vec2(0.16f, 0.67f),
             Vec2(0.09f, 0.7f), Vec2(0, 0.7f)},
            18);
    // Round shoulders the sleeves grow from.
    for (const Vec3& s : {kRightShoulder, kLeftShoulder}) {
        b.Place(s);
        b.Sphere(kSleeveRadius * 1.15f, 5, 10);
    }
    b.Paint(skin);
    b.Place(Vec3(0, 0.68f, 0));
    b.Cylinder(0.045f, 0.045f, 0.06f, 10, false);
    b.Place(kHeadCentre);
    b.Sphere(kHeadRadius, 12, 20);
    // Ears in the head's own colour: the head stays one colour from every side.
    for (const float x : {-1.0f, 1.0f}) {
        b.Place(kHeadCentre + Vec3(x * kHeadRadius * 0.97f, -0.005f, -0.01f), Vec3(0), Vec3(0.6f, 1, 0.8f));
        b.Sphere(0.035f, 4, 8);
    }
    b.SubMesh(1);
    b.Paint(palette::kWhite);
    b.Place(Vec3(0));
    FacePatch(b);

    MeshBuilder sleeve("GuestSleeve");
    sleeve.Paint(shirt);
    sleeve.Place(Vec3(0, -1, 0));
    sleeve.Cylinder(kSleeveRadius, kSleeveRadius * 1.1f, 1.0f, 10, false);

    MeshBuilder hand("GuestHand");
    hand.Paint(skin);
    hand.Sphere(kHandRadius, 6, 10);
    return Figure{b.Build(), sleeve.Build(), hand.Build()};
}

}  // namespace df::guest
