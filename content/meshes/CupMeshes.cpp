#include "content/meshes/CupMeshes.h"

#include <cmath>
#include <vector>

#include "content/look/Palette.h"
#include "content/meshes/ConeMeshes.h"
#include "content/meshes/MeshBuilder.h"

namespace df::cups {

namespace {

constexpr float kPi = 3.14159265f;

// Appends a triangle facing away from `inside` (a point the surface wraps).
void TriangleOutward(MeshBuilder& b, std::uint32_t a, std::uint32_t c1, std::uint32_t c2, const Vec3& pa,
                     const Vec3& p1, const Vec3& p2, const Vec3& outward) {
    if (glm::dot(glm::cross(p1 - pa, p2 - pa), outward) >= 0)
        b.Triangle(a, c1, c2);
    else
        b.Triangle(a, c2, c1);
}

// A tube swept along a path, its radius per path point, closed at both ends.
void Tube(MeshBuilder& b, const std::vector<Vec3>& path, const std::vector<float>& radius, int sides) {
    const std::size_t n = path.size();
    if (n < 2) return;
    std::vector<std::uint32_t> rings;
    std::vector<Vec3> positions;
    Vec3 prevNormal(0, 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec3 tangent = glm::normalize(i + 1 < n ? path[i + 1] - path[i] : path[i] - path[i - 1]);
        // A frame that turns with the path: away from the axis where it can, else up.
        Vec3 side = glm::cross(tangent, prevNormal);
        if (glm::length(side) < 1e-4f) side = glm::cross(tangent, Vec3(1, 0, 0));
        side = glm::normalize(side);
        const Vec3 normal = glm::normalize(glm::cross(side, tangent));
        prevNormal = normal;
        rings.push_back(static_cast<std::uint32_t>(b.vertexCount()));
        for (int j = 0; j <= sides; ++j) {
            const float a = 2 * kPi * static_cast<float>(j) / static_cast<float>(sides);
            const Vec3 dir = normal * std::cos(a) + side * std::sin(a);
            const Vec3 p = path[i] + dir * radius[i];
            positions.push_back(p);
            b.Vertex(p, dir, Vec2(static_cast<float>(j) / sides, static_cast<float>(i) / (n - 1)));
        }
    }
    const auto ring = static_cast<std::uint32_t>(sides + 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        for (int j = 0; j < sides; ++j) {
            const std::uint32_t a = rings[i] + j, c = rings[i] + j + 1, d = rings[i + 1] + j,
                                e = rings[i + 1] + j + 1;
            const std::size_t ia = i * ring + j, ic = ia + 1, id = (i + 1) * ring + j, ie = id + 1;
            const Vec3 out = positions[ia] - path[i];
            TriangleOutward(b, a, d, e, positions[ia], positions[id], positions[ie], out);
            TriangleOutward(b, a, e, c, positions[ia], positions[ie], positions[ic], out);
        }
    }
    // Round ends: a small cap at each end.
    for (std::size_t end : {std::size_t(0), n - 1}) {
        const Vec3 tip = path[end] + glm::normalize(end == 0 ? path[0] - path[1] : path[n - 1] - path[n - 2]) *
                                         radius[end] * 0.6f;
        const std::uint32_t centre = b.Vertex(tip, glm::normalize(tip - path[end]));
        for (int j = 0; j < sides; ++j) {
            const std::size_t ia = end * ring + j;
            TriangleOutward(b, centre, rings[end] + j, rings[end] + j + 1, tip, positions[ia], positions[ia + 1],
                            tip - path[end]);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> Cup(const Color& band, bool printed) {
    MeshBuilder b(printed ? "PrintedCup" : "Cup");
    const float bottom = -kCupFloor, top = kCupRimY - 0.02f;
    const float rBottom = kCupBottomRadius, rTop = kCupTopRadius;
    auto radiusAt = [&](float y) { return rBottom + (rTop - rBottom) * (y - bottom) / (top - bottom); };
    const Color white = palette::kWhite;
    const int sides = 32;
    if (printed) {
        // One wall from the foot to the rim so the print's v runs up the whole cup.
        b.Paint(white);
        b.Lathe({Vec2(rBottom, bottom), Vec2(rTop, top)}, sides);
    } else {
        const float bandLow = bottom + 0.22f, bandHigh = bottom + 0.48f;
        b.Paint(white);
        b.Lathe({Vec2(rBottom, bottom), Vec2(radiusAt(bandLow), bandLow)}, sides);
        b.Paint(band);
        b.Lathe({Vec2(radiusAt(bandLow), bandLow), Vec2(radiusAt(bandHigh), bandHigh)}, sides);
        b.Paint(white);
        b.Lathe({Vec2(radiusAt(bandHigh), bandHigh), Vec2(rTop, top)}, sides);
    }
    // The rolled rim, then down the inside to the floor the soft ice stands on.
    b.Paint(printed ? white : palette::kCream);
    b.Lathe({Vec2(rTop, top), Vec2(rTop + 0.012f, top + 0.01f), Vec2(rTop, kCupRimY), Vec2(rTop - 0.015f, top + 0.008f)},
            sides, 70.0f);
    b.Paint(palette::kCreamShade);
    b.Lathe({Vec2(rTop - 0.015f, top + 0.008f), Vec2(kCupInnerRadius + 0.005f, 0.0f), Vec2(0, 0)}, sides);
    b.Paint(white);
    b.Lathe({Vec2(0, bottom), Vec2(rBottom, bottom)}, sides);
    return b.Build();
}

std::shared_ptr<Mesh> FlurrySwirl() {
    MeshBuilder b("FlurrySwirl");
    b.Paint(palette::kWhite);
    // The ice that fills the cup up to its rim, domed a little.
    const float r = kCupInnerRadius;
    b.Lathe({Vec2(0, 0.01f), Vec2(r, 0.01f), Vec2(r + 0.02f, kCupRimY - 0.02f), Vec2(r - 0.01f, kCupRimY + 0.04f),
             Vec2(0.12f, kCupRimY + 0.07f), Vec2(0, kCupRimY + 0.075f)},
            28, 40.0f);
    // The swirl piped on top: a tube that winds up and in, thinning to its curl.
    std::vector<Vec3> path;
    std::vector<float> radius;
    const int samples = 72;
    const float turns = 2.6f, base = kCupRimY + 0.05f;
    for (int i = 0; i <= samples; ++i) {
        const float t = static_cast<float>(i) / samples;
        const float a = 2 * kPi * turns * t;
        const float around = 0.19f * (1 - t) + 0.012f * t;
        path.emplace_back(around * std::cos(a), base + 0.22f * std::pow(t, 0.85f), around * std::sin(a));
        radius.push_back(0.065f * (1 - t) + 0.02f * t);
    }
    Tube(b, path, radius, 10);
    return b.Build();
}

std::shared_ptr<Mesh> SoftServeMachine() {
    MeshBuilder b("SoftServeMachine");
    // The body stands behind the cup; the head reaches over it with the nozzle above the cup's centre.
    b.Paint(palette::kSkyBlue);
    b.Place(Vec3(0, (kNozzleTipY + 0.12f) / 2, 0));
    b.RoundedBox(Vec3(0.85f, kNozzleTipY + 0.12f, 0.46f), 0.08f, 2);
    b.Paint(palette::kWhite);
    b.Place(Vec3(0, kNozzleTipY + 0.29f, 0.22f));
    b.RoundedBox(Vec3(0.9f, 0.34f, 0.96f), 0.1f, 2);
    b.Paint(palette::kDeepSky);
    b.Place(Vec3(0, kNozzleTipY + 0.12f, 0.22f));
    b.RoundedBox(Vec3(0.8f, 0.04f, 0.86f), 0.02f, 1);
    // The nozzle: a fluted star pointing down, its tip where the ice comes out.
    b.Paint(palette::kCreamShade);
    b.Place(Vec3(0, kNozzleTipY, kMachineBack));
    cones::AddStarNozzle(b, 0.035f, 0.07f, 0.12f, 8);
    // A drip tray on the body's foot.
    b.Paint(palette::kDeepSky);
    b.Place(Vec3(0, 0.015f, 0.3f));
    b.RoundedBox(Vec3(0.6f, 0.03f, 0.2f), 0.015f, 1);
    // A badge on the front.
    b.Paint(palette::kPastelPink);
    b.Place(Vec3(0, 1.5f, 0.235f), Vec3(90, 0, 0));
    b.Cylinder(0.1f, 0.1f, 0.015f, 20, true);
    return b.Build();
}

std::shared_ptr<Mesh> Lever() {
    MeshBuilder b("Lever");
    b.Paint(palette::kWhite);
    b.Place(Vec3(0, 0, 0.1f), Vec3(90, 0, 0));
    b.Cylinder(0.016f, 0.016f, 0.2f, 8, true);
    b.Place(Vec3(0, 0, 0.21f));
    b.Sphere(0.04f, 6, 10);
    b.Place(Vec3(0), Vec3(0, 0, 90));
    b.Cylinder(0.026f, 0.026f, 0.05f, 10, true);
    return b.Build();
}

std::shared_ptr<Mesh> Bottle(const Color& cap, const Color& label) {
    MeshBuilder b("ToppingBottle");
    const float half = kBottleLength / 2, r = kBottleRadius;
    // Built standing around +y with the cap on top, then laid down with the cap towards -z.
    b.Place(Vec3(0), Vec3(-90, 0, 0));
    b.Paint(palette::kGlass);
    b.Lathe({Vec2(0, -half), Vec2(r - 0.015f, -half), Vec2(r, -half + 0.02f), Vec2(r, half - 0.08f),
             Vec2(r - 0.02f, half - 0.055f)},
            18);
    b.Paint(label);
    b.Lathe({Vec2(r + 0.003f, -half + 0.05f), Vec2(r + 0.003f, half - 0.11f)}, 18);
    b.Paint(cap);
    b.Lathe({Vec2(r - 0.02f, half - 0.055f), Vec2(r - 0.006f, half - 0.055f), Vec2(r - 0.006f, half - 0.008f),
             Vec2(r - 0.02f, half), Vec2(0, half)},
            18);
    // Shaker holes on the cap.
    b.Paint(palette::kInk);
    for (int i = 0; i < 5; ++i) {
        const float a = 72.0f * static_cast<float>(i);
        const Vec3 at = QuatFromEuler(Vec3(-90, 0, 0)) * (QuatFromEuler(Vec3(0, a, 0)) * Vec3(0.025f, half, 0));
        b.Place(at, Vec3(-90, 0, 0));
        b.Cylinder(0.008f, 0.008f, 0.004f, 6, true);
    }
    return b.Build();
}

std::shared_ptr<Mesh> BottleShelf() {
    MeshBuilder b("BottleShelf");
    // A low rack with three cradles the bottles lie in.
    b.Paint(palette::kLightWood);
    b.Place(Vec3(0, 0.02f, 0));
    b.RoundedBox(Vec3(1.2f, 0.04f, 0.42f), 0.02f, 1);
    b.Paint(palette::kWarmWood);
    for (float x : {-0.4f, 0.0f, 0.4f}) {
        for (float z : {-0.11f, 0.11f}) {
            b.Place(Vec3(x, 0.06f, z));
            b.RoundedBox(Vec3(0.18f, 0.05f, 0.035f), 0.012f, 1);
        }
    }
    return b.Build();
}

std::shared_ptr<Mesh> ChurnMachine() {
    MeshBuilder b("ChurnMachine");
    // Column behind the cup, head over it, spindle down into the cup's ice (the cup's floor is at
    // kCupFloor, its rim kCupRimY above).
    b.Paint(palette::kPastelPink);
    b.Place(Vec3(0, 0.025f, -0.45f));
    b.RoundedBox(Vec3(0.6f, 0.05f, 0.4f), 0.02f, 1);
    b.Place(Vec3(0, 0.6f, -0.45f));
    b.RoundedBox(Vec3(0.28f, 1.2f, 0.28f), 0.07f, 2);
    b.Paint(palette::kWhite);
    b.Place(Vec3(0, 1.22f, -0.2f));
    b.RoundedBox(Vec3(0.38f, 0.22f, 0.66f), 0.09f, 2);
    b.Paint(palette::kCreamShade);
    const float low = kCupFloor + 0.12f;
    b.Place(Vec3(0, low, 0));
    b.Cylinder(0.018f, 0.018f, 1.11f - low, 8, true);
    // The whisk at the spindle's end.
    for (int i = 0; i < 4; ++i) {
        b.Place(Vec3(0, low + 0.06f, 0), Vec3(0, 45.0f * i, 0));
        b.Box(Vec3(0.14f, 0.12f, 0.01f));
    }
    return b.Build();
}

std::shared_ptr<Mesh> ChurnSwitch() {
    MeshBuilder b("ChurnSwitch");
    // A dial with a pointer; it turns about its own z.
    b.Paint(palette::kGold);
    b.Place(Vec3(0), Vec3(90, 0, 0));
    b.Cylinder(0.06f, 0.06f, 0.03f, 16, true);
    b.Paint(palette::kDeepPink);
    b.Place(Vec3(0, 0.035f, 0.02f));
    b.Box(Vec3(0.02f, 0.07f, 0.02f));
    return b.Build();
}

std::shared_ptr<Mesh> ChurnPot(const Color& body, const Color& trim) {
    MeshBuilder b("ChurnPot");
    b.Paint(body);
    b.Place(Vec3(0, 1.35f, -0.2f));
    b.RoundedBox(Vec3(0.4f, 0.05f, 0.68f), 0.025f, 1);
    b.Paint(trim);
    b.Place(Vec3(0, 1.22f, 0.135f), Vec3(90, 0, 0));
    b.Cylinder(0.07f, 0.07f, 0.015f, 16, true);
    return b.Build();
}

std::shared_ptr<Mesh> Spoon(const Color& color) {
    MeshBuilder b("Spoon");
    b.Paint(color);
    // The long handle rises outwards; the bowl dips at the inner end.
    b.Place(Vec3(0.22f, 0.12f, 0), Vec3(0, 0, 30));
    b.RoundedBox(Vec3(0.62f, 0.035f, 0.07f), 0.015f, 1);
    b.Place(Vec3(-0.1f, -0.04f, 0), Vec3(0, 0, 30), Vec3(1.4f, 0.45f, 1));
    b.Sphere(0.06f, 6, 10);
    return b.Build();
}

std::shared_ptr<Mesh> CounterMat() {
    MeshBuilder b("CounterMat");
    b.Paint(palette::kMint);
    // From the rim inwards, as every lathed top: the other way round its faces look down into the table.
    b.Lathe({Vec2(0.57f, 0.0f), Vec2(0.55f, 0.008f), Vec2(0, 0.008f)}, 36);
    return b.Build();
}

}  // namespace df::cups
