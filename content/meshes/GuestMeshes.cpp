#include "content/meshes/GuestMeshes.h"

#include <algorithm>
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

// The face patch spans this far round the head (yaw) and above its centre (pitch), in degrees: the
// hair stays out of that window.
constexpr float kFaceHalfAngle = 40.0f;

// Where the hair ends, as the angle down from the crown, looking from the front (azimuth 0, the face)
// round to the back (180), and how far it stands off the head.
struct CapShape {
    float front, side, back;  // degrees down from the crown
    float lift;               // radius over the head's, at the hairline
    bool teeth;               // a fringe cut into points over the forehead
};

CapShape ShapeOf(HairStyle style) {
    switch (style) {
        case HairStyle::Crop:
            return {42.0f, 76.0f, 115.0f, 1.06f, false};
        case HairStyle::Fringe:
            return {47.0f, 84.0f, 125.0f, 1.09f, true};
        case HairStyle::Bun:
            return {40.0f, 76.0f, 112.0f, 1.05f, false};
        case HairStyle::Pigtails:
            return {45.0f, 82.0f, 120.0f, 1.07f, false};
    }
    return {42.0f, 76.0f, 115.0f, 1.06f, false};
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Flat across the face's width, dropping beside it to the sides, lowest at the nape.
float Hairline(const CapShape& shape, float azimuthDeg) {
    const float a = std::abs(azimuthDeg);
    constexpr float kTemple = kFaceHalfAngle - 2.0f;
    if (a <= kTemple) return shape.front;
    if (a <= 65.0f)
        return shape.front + (shape.side - shape.front) * Smooth((a - kTemple) / (65.0f - kTemple));
    if (a <= 100.0f) return shape.side;
    return shape.side + (shape.back - shape.side) * Smooth((a - 100.0f) / 80.0f);
}

Vec3 Direction(float polar, float azimuth) {
    return Vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
}

// A shell over the head from the crown down to the hairline, with a lip turned in to the scalp so the
// edge reads as thick from every side.
void HairCap(MeshBuilder& b, const CapShape& shape) {
    constexpr int kRows = 6;
    constexpr int kSides = 32;
    constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
    auto polarAt = [&](int j) {
        const float azimuth = 360.0f * static_cast<float>(j) / kSides;
        const float signedAz = azimuth > 180.0f ? azimuth - 360.0f : azimuth;
        float polar = Hairline(shape, signedAz);
        if (shape.teeth && std::abs(signedAz) < kFaceHalfAngle && (j % 2) == 1) polar -= 6.0f;
        return polar * kDeg;
    };
    // Fuller on the crown than at the hairline.
    auto radiusAt = [&](float polar) {
        return kHeadRadius * (shape.lift + 0.03f * std::max(std::cos(polar), 0.0f));
    };
    const auto base = static_cast<std::uint32_t>(b.vertexCount());
    for (int i = 0; i <= kRows; ++i)
        for (int j = 0; j <= kSides; ++j) {
            const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kSides;
            const float polar = polarAt(j % kSides) * static_cast<float>(i) / kRows;
            const Vec3 dir = Direction(polar, azimuth);
            b.Vertex(kHeadCentre + dir * radiusAt(polar), dir);
        }
    const auto row = static_cast<std::uint32_t>(kSides + 1);
    for (std::uint32_t i = 0; i < kRows; ++i)
        for (std::uint32_t j = 0; j < kSides; ++j) {
            const std::uint32_t a = base + i * row + j;
            b.Quad(a, a + row, a + row + 1, a + 1);
        }
    const auto lip = static_cast<std::uint32_t>(b.vertexCount());
    for (int j = 0; j <= kSides; ++j) {
        const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(j) / kSides;
        const float polar = polarAt(j % kSides);
        const Vec3 dir = Direction(polar, azimuth);
        // Facing down off the hairline, towards the face and neck.
        const Vec3 down(std::cos(polar) * std::sin(azimuth), -std::sin(polar),
                        std::cos(polar) * std::cos(azimuth));
        b.Vertex(kHeadCentre + dir * radiusAt(polar), down);
        b.Vertex(kHeadCentre + dir * (kHeadRadius * 0.95f), down);
    }
    for (std::uint32_t j = 0; j < kSides; ++j) {
        const std::uint32_t a = lip + 2 * j;
        b.Quad(a, a + 1, a + 3, a + 2);
    }
}

// The bun sits on the back of the crown; the pigtails hang behind the ears.
constexpr Vec3 kBunCentre{0.0f, kHeadCentre.y + 0.095f, -0.09f};
constexpr float kBunRadius = 0.05f;
constexpr float kTailRadius = 0.045f;
constexpr float kTailStretch = 1.35f;

void HairPiece(MeshBuilder& b, const Hair& hair) {
    b.Paint(hair.colour);
    b.Place(Vec3(0));
    HairCap(b, ShapeOf(hair.style));
    if (hair.style == HairStyle::Bun) {
        b.Place(kBunCentre);
        b.Sphere(kBunRadius, 5, 10);
    } else if (hair.style == HairStyle::Pigtails) {
        for (const float x : {-1.0f, 1.0f}) {
            b.Place(kHeadCentre + Vec3(x * 0.128f, -0.03f, -0.07f), Vec3(0, 0, x * 15.0f),
                    Vec3(1, kTailStretch, 1));
            b.Sphere(kTailRadius, 5, 8);
        }
    }
}

}  // namespace

float HairTop(HairStyle style) {
    const float crown = kHeadCentre.y + kHeadRadius * (ShapeOf(style).lift + 0.03f);
    return style == HairStyle::Bun ? std::max(crown, kBunCentre.y + kBunRadius) : crown;
}

Figure MakeFigure(const Color& shirt, const Color& skin, const Hair& hair) {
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
    HairPiece(b, hair);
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
