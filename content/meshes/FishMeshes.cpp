#include "content/meshes/FishMeshes.h"

#include <algorithm>
#include <cmath>

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::fish {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kFishScale = 0.8f;
constexpr Color kIron{0.30f, 0.28f, 0.27f};
constexpr Color kCharred{0.16f, 0.14f, 0.13f};
constexpr Color kEnamel{0.97f, 0.90f, 0.80f};
constexpr Color kSteel{0.78f, 0.78f, 0.80f};

// The side view seen from above in the fish frame: profile y (the back) goes to -z, so the outline in
// (x, z) keeps its turn only when walked backwards.
Outline TopView(const Outline& profile) {
    Outline top;
    top.reserve(profile.size());
    for (auto it = profile.rbegin(); it != profile.rend(); ++it) top.emplace_back(it->x, -it->y);
    return top;
}

// A quad with the given outward normal, wound so that it faces that way.
void Face(MeshBuilder& b, const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, const Vec3& n,
          Vec2 uv0 = Vec2(0), Vec2 uv1 = Vec2(1, 0), Vec2 uv2 = Vec2(1), Vec2 uv3 = Vec2(0, 1)) {
    const std::uint32_t a = b.Vertex(p0, n, uv0), c1 = b.Vertex(p1, n, uv1), c2 = b.Vertex(p2, n, uv2),
                        d = b.Vertex(p3, n, uv3);
    if (glm::dot(glm::cross(p1 - p0, p2 - p0), n) >= 0)
        b.Quad(a, c1, c2, d);
    else
        b.Quad(a, d, c2, c1);
}

// A flat band between two outlines of the same point count at one height, facing up or down.
void Band(MeshBuilder& b, const Outline& inner, const Outline& outer, float y, bool up) {
    const std::size_t n = inner.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        Face(b, Vec3(inner[i].x, y, inner[i].y), Vec3(inner[j].x, y, inner[j].y), Vec3(outer[j].x, y, outer[j].y),
             Vec3(outer[i].x, y, outer[i].y), Vec3(0, up ? 1.0f : -1.0f, 0));
    }
}

// Vertical walls along an outline between two heights, facing out of it (or into it).
void Walls(MeshBuilder& b, const Outline& outline, float y0, float y1, bool outward) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 p = outline[i], q = outline[(i + 1) % n];
        const Vec2 e = q - p;
        if (glm::length(e) < 1e-6f) continue;
        // Counter-clockwise: the outside lies to the right of the walk.
        Vec3 normal = glm::normalize(Vec3(e.y, 0, -e.x));
        if (!outward) normal = -normal;
        Face(b, Vec3(p.x, y0, p.y), Vec3(q.x, y0, q.y), Vec3(q.x, y1, q.y), Vec3(p.x, y1, p.y), normal);
    }
}

// The height of the body's back above the middle line at s (0 at the nose, 1 at the narrowest point).
float BodyHalfHeight(const FishShape& f, float s) {
    constexpr float kFront = 0.42f;  // the round front reaches its full height here
    const float h = f.height * 0.5f;
    if (s <= kFront) {
        const float t = (s - kFront) / kFront;
        return h * std::sqrt(std::max(0.0f, 1.0f - t * t));
    }
    const float t = (s - kFront) / (1.0f - kFront);
    const float ratio = f.waist / h;
    return h * (ratio + (1.0f - ratio) * 0.5f * (1.0f + std::cos(kPi * t)));
}

FishShape Scaled(FishShape f, float s) {
    f.length *= s, f.height *= s, f.thickness *= s, f.tailSpread *= s, f.tailLength *= s, f.waist *= s;
    f.fin *= s;
    return f;
}

}  // namespace

FishShape ShapeOf(int modelNumber) {
    FishShape f = Scaled(FishShape{}, 1.0f);
    switch (((modelNumber % 4) + 4) % 4) {
        case 1:  // the classic fish (Model21)
            break;
        case 2:  // chubby: shorter and deeper
            f.length = 1.02f, f.height = 0.64f, f.tailSpread = 0.27f, f.waist = 0.15f, f.fin = 0.03f;
            break;
        case 3:  // goldfish: a wide fan of a tail
            f.length = 1.04f, f.height = 0.56f, f.tailSpread = 0.38f, f.tailLength = 0.36f, f.fin = 0.05f;
            break;
        default:  // royal carp: long and slim
            f.length = 1.2f, f.height = 0.52f, f.tailSpread = 0.3f, f.waist = 0.12f, f.fin = 0.05f;
            break;
    }
    // A cake of about a hand's length beside the popsicle's mould.
    return Scaled(f, kFishScale);
}

Outline Profile(int modelNumber) {
    const FishShape f = ShapeOf(modelNumber);
    const float nose = f.length * 0.5f;
    const float tip = -f.length * 0.5f;
    const float waistX = tip + f.tailLength;
    constexpr int kSteps = 22;
    Outline out;
    auto bodyX = [&](float s) { return nose + (waistX - nose) * s; };
    // The back, nose to waist, with the fin rising over its middle.
    for (int i = 0; i <= kSteps; ++i) {
        const float s = static_cast<float>(i) / kSteps;
        float y = BodyHalfHeight(f, s);
        if (s > 0.38f && s < 0.86f) y += f.fin * std::sin(kPi * (s - 0.38f) / 0.48f);
        out.emplace_back(bodyX(s), y + 0.01f);
    }
    // The tail fan: out to the upper tip, in to the notch, out to the lower tip.
    const float notch = tip + f.tailLength * 0.28f;
    out.emplace_back(waistX - f.tailLength * 0.35f, f.waist + (f.tailSpread - f.waist) * 0.45f);
    out.emplace_back(tip + 0.02f, f.tailSpread);
    out.emplace_back(tip, f.tailSpread - 0.05f);
    out.emplace_back(notch, 0.03f);
    out.emplace_back(notch - 0.01f, 0.0f);
    out.emplace_back(notch, -0.03f);
    out.emplace_back(tip, -f.tailSpread + 0.05f);
    out.emplace_back(tip + 0.02f, -f.tailSpread);
    out.emplace_back(waistX - f.tailLength * 0.35f, -(f.waist + (f.tailSpread - f.waist) * 0.45f));
    // The belly, waist back to the nose (the nose itself is the first point).
    for (int i = kSteps; i >= 1; --i) {
        const float s = static_cast<float>(i) / kSteps;
        out.emplace_back(bodyX(s), -BodyHalfHeight(f, s) * 0.96f);
    }
    return polygon::WithoutDuplicates(out);
}

std::shared_ptr<Mesh> Cake(int modelNumber) {
    const FishShape f = ShapeOf(modelNumber);
    MeshBuilder b("SnapperBake" + std::to_string(modelNumber));
    // Lying on its side: the profile's depth becomes the thickness (y), its back goes to -z.
    b.Place(Vec3(0), Vec3(-90, 0, 0));
    ExtrudeOptions o;
    o.depth = f.thickness;
    o.bevel = std::min(f.thickness * 0.34f, f.waist * 0.6f);
    o.bevelSteps = 4;
    b.Extrude(Profile(modelNumber), o);
    return b.Build();
}

std::shared_ptr<Mesh> BakePlate() {
    MeshBuilder b("BakePlate");
    b.UvInMetres(true);
    b.Place(Vec3(0, kPlateTop * 0.5f, 0));
    b.RoundedBox(Vec3(kPlateHalfX * 2, kPlateTop, kPlateHalfZ * 2), 0.03f);
    // The handle: an iron rod out of the +x side and a wooden grip.
    b.Place(Vec3(kPlateHalfX, kPlateTop * 0.5f, 0), Vec3(0, 0, -90));
    b.Cylinder(0.028f, 0.028f, 0.36f, 10);
    b.Paint(palette::kDarkWood);
    b.Place(Vec3(kPlateHalfX + 0.34f, kPlateTop * 0.5f, 0), Vec3(0, 0, -90));
    b.Cylinder(0.05f, 0.045f, 0.34f, 12);
    return b.Build();
}

std::shared_ptr<Mesh> BakeLid() {
    MeshBuilder b("BakeLid");
    b.UvInMetres(true);
    b.Place(Vec3(0, kLidThickness * 0.5f, kPlateHalfZ));
    b.RoundedBox(Vec3(kPlateHalfX * 2, kLidThickness, kPlateHalfZ * 2), 0.03f);
    // The hinge knuckles along the back edge.
    for (float x : {-0.38f, 0.38f}) {
        b.Place(Vec3(x - 0.1f, 0, 0), Vec3(0, 0, -90));
        b.Cylinder(0.035f, 0.035f, 0.2f, 10);
    }
    // A small knob to lift it by.
    b.Paint(palette::kDarkWood);
    b.Place(Vec3(0, kLidThickness, kPlateHalfZ * 1.7f));
    b.Cylinder(0.05f, 0.04f, 0.06f, 12);
    return b.Build();
}

std::shared_ptr<Mesh> Pit(int modelNumber) {
    const Outline floor = TopView(Profile(modelNumber));
    const Outline lip = polygon::InsetRing(floor, -0.045f);
    MeshBuilder b("SnapperBakePit" + std::to_string(modelNumber));
    const float top = kPlateTop + kPitDepth, bottom = kPlateTop + 0.004f;
    b.Paint(kIron);
    Band(b, floor, lip, top, true);
    Walls(b, lip, kPlateTop, top, true);
    b.Paint(kCharred);
    Walls(b, floor, bottom, top, false);
    b.Place(Vec3(0, bottom, 0));
    b.FlatPolygon(floor, true, polygon::Min(floor), polygon::Max(floor));
    return b.Build();
}

std::shared_ptr<Mesh> LidPit(int modelNumber) {
    // Under the closed lid the pit's twin faces down over the bottom's pit.
    const Outline floor = TopView(Profile(modelNumber));
    const Outline lip = polygon::InsetRing(floor, -0.045f);
    MeshBuilder b("SnapperBakeLidPit" + std::to_string(modelNumber));
    b.Place(Vec3(0, 0, kPlateHalfZ));
    b.Paint(kIron);
    Band(b, floor, lip, -0.012f, false);
    Walls(b, lip, -0.012f, 0.0f, true);
    b.Paint(kCharred);
    b.Place(Vec3(0, -0.004f, kPlateHalfZ));
    b.FlatPolygon(floor, false, polygon::Min(floor), polygon::Max(floor));
    return b.Build();
}

std::shared_ptr<Mesh> Cooktop() {
    MeshBuilder b("Cooktop");
    const float body = kCooktopHeight - 0.08f;
    b.Paint(kEnamel);
    b.Place(Vec3(0, body * 0.5f, 0));
    b.RoundedBox(Vec3(kCooktopHalf * 2, body, kCooktopHalf * 2), 0.06f, 3);
    // A dark top with the burner bowl in its middle.
    b.Paint(kCharred);
    b.Place(Vec3(0, body + 0.005f, 0));
    b.Box(Vec3(kCooktopHalf * 2 - 0.12f, 0.01f, kCooktopHalf * 2 - 0.12f));
    b.Paint(kIron);
    b.Place(Vec3(0, body, 0));
    b.Cylinder(0.3f, 0.26f, 0.05f, 24);
    // The grate: four bars the mould rests on.
    b.Paint(kIron);
    for (float x : {-0.5f, 0.5f}) {
        b.Place(Vec3(x, kCooktopHeight - 0.04f, 0));
        b.Box(Vec3(0.05f, 0.08f, kCooktopHalf * 2 - 0.2f));
    }
    for (float z : {-0.5f, 0.5f}) {
        b.Place(Vec3(0, kCooktopHeight - 0.04f, z));
        b.Box(Vec3(kCooktopHalf * 2 - 0.2f, 0.08f, 0.05f));
    }
    // Two knobs on the front, either side of the bake bar.
    for (float x : {-0.74f, 0.74f}) {
        b.Paint(kSteel);
        b.Place(Vec3(x, body * 0.5f, kCooktopHalf), Vec3(90, 0, 0));
        b.Cylinder(0.08f, 0.07f, 0.05f, 16);
        b.Paint(palette::kDeepPink);
        b.Place(Vec3(x, body * 0.5f + 0.05f, kCooktopHalf + 0.051f));
        b.Box(Vec3(0.015f, 0.05f, 0.005f));
    }
    return b.Build();
}

std::shared_ptr<Mesh> Flames() {
    MeshBuilder b("Flames");
    // Soft tongues round the burner, leaning out so that they lick round the mould's edges: blue at
    // the root, orange, a yellow tip.
    constexpr int kTongues = 18;
    constexpr float kFlameRing = 0.56f, kFlameLean = 24;
    const float base = kCooktopHeight - 0.1f;
    for (int i = 0; i < kTongues; ++i) {
        const float a = 360.0f * static_cast<float>(i) / kTongues;
        const float h = 0.2f + 0.06f * std::sin(static_cast<float>(i) * 2.3f);
        const Vec3 root = QuatFromEuler(Vec3(0, a, 0)) * Vec3(kFlameRing, base, 0);
        const Vec3 lean(0, a, -kFlameLean);
        b.Place(root, lean);
        b.Paint(Color(0.4f, 0.6f, 1.0f, 0.85f));
        b.Lathe({Vec2(0, 0), Vec2(0.045f, 0.01f), Vec2(0.06f, h * 0.2f)}, 10);
        b.Paint(Color(1.0f, 0.58f, 0.16f, 0.8f));
        b.Lathe({Vec2(0.06f, h * 0.2f), Vec2(0.055f, h * 0.5f), Vec2(0.03f, h * 0.78f)}, 10);
        b.Paint(Color(1.0f, 0.86f, 0.35f, 0.7f));
        b.Lathe({Vec2(0.03f, h * 0.78f), Vec2(0.0f, h)}, 10);
    }
    return b.Build();
}

std::shared_ptr<Mesh> BarFrame() {
    MeshBuilder b("BakeBarFrame");
    b.Paint(kCharred);
    b.RoundedBox(Vec3(kBarHalfLength * 2 + 0.06f, 0.12f, 0.03f), 0.015f);
    return b.Build();
}

std::shared_ptr<Mesh> BarFace() {
    MeshBuilder b("BakeBarFace");
    // Facing +z (out of the cooktop's front): u along x.
    b.Place(Vec3(0), Vec3(0, 180, 0));
    b.QuadXY(Vec2(kBarHalfLength * 2, 0.08f));
    return b.Build();
}

std::shared_ptr<Mesh> BarMarker() {
    MeshBuilder b("BakeBarMarker");
    b.Paint(palette::kWhite);
    b.Place(Vec3(0, 0, 0.02f));
    b.Box(Vec3(0.025f, 0.16f, 0.02f));
    b.Paint(palette::kDeepPink);
    b.Place(Vec3(0, 0.1f, 0.02f), Vec3(0, 0, 180));
    b.Cylinder(0.04f, 0.0f, 0.05f, 3);
    return b.Build();
}

std::shared_ptr<Mesh> ServingPlate() {
    MeshBuilder b("ServingPlate");
    b.Paint(palette::kWhite);
    const float r = kPlateRadius;
    b.Lathe({Vec2(0, 0), Vec2(r * 0.6f, 0), Vec2(r * 0.62f, 0.02f), Vec2(r * 0.7f, 0.03f), Vec2(r, 0.08f),
             Vec2(r - 0.02f, 0.1f), Vec2(r * 0.72f, 0.055f), Vec2(r * 0.66f, 0.045f), Vec2(0, 0.045f)},
            40);
    // A blue rim line, as on a diner's plate.
    b.Paint(palette::kDeepSky);
    b.Place(Vec3(0, 0.078f, 0));
    b.Torus(r * 0.9f, 0.008f, 40, 4);
    return b.Build();
}

std::shared_ptr<Mesh> Knife() {
    MeshBuilder b("Knife");
    // Lying flat, the blade along +x from the origin, the handle along -x.
    b.Paint(kSteel);
    Outline blade{Vec2(0, -0.04f), Vec2(0.5f, -0.03f), Vec2(0.56f, 0.0f), Vec2(0.5f, 0.045f), Vec2(0, 0.045f)};
    b.Place(Vec3(0, 0.008f, 0), Vec3(90, 0, 0));
    ExtrudeOptions o;
    o.depth = 0.012f;
    b.Extrude(blade, o);
    b.Paint(palette::kDarkWood);
    b.Place(Vec3(-0.16f, 0.02f, 0.002f));
    b.RoundedBox(Vec3(0.32f, 0.04f, 0.07f), 0.015f);
    return b.Build();
}

std::shared_ptr<Mesh> JugBatter() {
    MeshBuilder b("JugBatter");
    b.Place(Vec3(0, 0.68f, 0));
    b.Cylinder(0.245f, 0.245f, 0.04f, 20);
    return b.Build();
}

std::shared_ptr<Mesh> BatterJug() {
    MeshBuilder b("BatterJug");
    // The spout points down at the origin; a steel funnel pot with a red band and a side handle.
    b.Paint(kSteel);
    b.Lathe({Vec2(0, 0), Vec2(0.03f, 0), Vec2(0.04f, 0.08f), Vec2(0.26f, 0.36f)}, 20);
    // Open at the top, where the batter shows.
    b.Lathe({Vec2(0.26f, 0.36f), Vec2(0.27f, 0.38f), Vec2(0.27f, 0.74f), Vec2(0.29f, 0.76f), Vec2(0.25f, 0.76f),
             Vec2(0.25f, 0.68f), Vec2(0.0f, 0.68f)},
            20);
    b.Paint(palette::kDeepPink);
    b.Place(Vec3(0, 0.5f, 0));
    b.Cylinder(0.275f, 0.275f, 0.1f, 20, false);
    b.Paint(palette::kDarkWood);
    b.Place(Vec3(0, 0.56f, -0.3f), Vec3(90, 0, 0));
    b.Torus(0.12f, 0.025f, 16, 6);
    return b.Build();
}

}  // namespace df::fish
