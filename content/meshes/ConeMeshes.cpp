#include "content/meshes/ConeMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"

namespace df::cones {

namespace {

constexpr float kTau = 6.28318530718f;

Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f);
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance of x to the nearest whole number, 0..0.5.
float ToWhole(float x) {
    const float f = x - std::floor(x);
    return std::min(f, 1.0f - f);
}

// A surface of revolution given as a grid of points (rows up, columns around, the last column
// repeating the first), with its normals from the neighbouring points and outward-facing triangles.
void Grid(MeshBuilder& b, const std::vector<std::vector<Vec3>>& rows, const std::vector<std::vector<Color>>& colours) {
    const int nr = static_cast<int>(rows.size());
    if (nr < 2) return;
    const int nc = static_cast<int>(rows[0].size());
    std::vector<std::uint32_t> index(static_cast<std::size_t>(nr * nc));
    for (int i = 0; i < nr; ++i) {
        for (int j = 0; j < nc; ++j) {
            const Vec3& p = rows[i][j];
            const Vec3 up = rows[std::min(i + 1, nr - 1)][j] - rows[std::max(i - 1, 0)][j];
            // Around the seam the neighbours are the columns next to the repeated one.
            const int jn = j + 1 < nc ? j + 1 : 1, jp = j > 0 ? j - 1 : nc - 2;
            const Vec3 around = rows[i][jn] - rows[i][jp];
            Vec3 n = glm::cross(up, around);
            n = glm::length(n) > 1e-9f ? glm::normalize(n) : Vec3(p.x, 0, p.z);
            b.Paint(colours[i][j]);
            index[static_cast<std::size_t>(i * nc + j)] =
                b.Vertex(p, n, Vec2(static_cast<float>(j) / (nc - 1), static_cast<float>(i) / (nr - 1)));
        }
    }
    for (int i = 0; i + 1 < nr; ++i) {
        for (int j = 0; j + 1 < nc; ++j) {
            const std::uint32_t a = index[static_cast<std::size_t>(i * nc + j)];
            const std::uint32_t up = index[static_cast<std::size_t>((i + 1) * nc + j)];
            const std::uint32_t side = index[static_cast<std::size_t>(i * nc + j + 1)];
            const std::uint32_t both = index[static_cast<std::size_t>((i + 1) * nc + j + 1)];
            b.Triangle(a, up, side);
            b.Triangle(up, both, side);
        }
    }
}

}  // namespace

std::shared_ptr<Mesh> WaffleCone() {
    MeshBuilder b("WaffleCone");
    // The grid runs on two helices crossing at right angles: diamonds about 5 cm across.
    constexpr int kAround = 96, kUp = 56;
    constexpr float kCells = 14.0f, kPitch = 0.05f;
    constexpr float kRidge = 0.12f, kDepth = 0.007f;
    const Color ridge = Mix(palette::kPeanut, palette::kButterYellow, 0.25f);
    const Color cell = Mix(palette::kWarmWood, palette::kChocolate, 0.2f);
    std::vector<std::vector<Vec3>> rows;
    std::vector<std::vector<Color>> colours;
    for (int i = 0; i <= kUp; ++i) {
        const float h = kConeHeight * static_cast<float>(i) / kUp;
        std::vector<Vec3> row;
        std::vector<Color> rowColours;
        for (int j = 0; j <= kAround; ++j) {
            const float a = kTau * static_cast<float>(j % kAround) / kAround;
            const float u = a / kTau * kCells + h / kPitch, v = a / kTau * kCells - h / kPitch;
            // 1 on a ridge, 0 in the middle of a cell; the ridges fade out into the tip.
            const float onRidge = 1.0f - Smooth(kRidge * 0.5f, kRidge * 1.6f, std::min(ToWhole(u), ToWhole(v)));
            const float r = std::max(ConeRadius(h) - kDepth * (1.0f - onRidge) * std::min(1.0f, h / 0.06f), 0.0f);
            row.emplace_back(r * std::cos(a), h, r * std::sin(a));
            rowColours.push_back(Mix(cell, ridge, onRidge));
        }
        rows.push_back(std::move(row));
        colours.push_back(std::move(rowColours));
    }
    Grid(b, rows, colours);
    // The rolled rim, and the dark inside seen before the cream covers it.
    b.Paint(ridge);
    b.Place(Vec3(0, kConeHeight, 0));
    b.Torus(kConeRimRadius - 0.004f, 0.014f, 48, 8);
    b.Paint(cell);
    b.Place(Vec3(0, kConeHeight - 0.01f, 0));
    b.Cylinder(kConeRimRadius - 0.01f, kConeRimRadius - 0.01f, 0.002f, 40, true);
    return b.Build();
}

std::shared_ptr<Mesh> ConeStand() {
    MeshBuilder b("ConeStand");
    b.Paint(palette::kMint);
    b.Lathe({Vec2(0.245f, 0.0f), Vec2(0.24f, 0.015f), Vec2(0.2f, 0.035f), Vec2(0, 0.035f)}, 40);
    b.Paint(palette::kWhite);
    b.Place(Vec3(0, 0.03f, 0));
    b.Cylinder(0.035f, 0.03f, kConeTipY + 0.12f - 0.03f, 16, true);
    // The ring the cone rests in, a little above its tip.
    const float ringH = 0.2f;
    b.Paint(palette::kDeepMint);
    b.Place(Vec3(0, kConeTipY + ringH, 0));
    b.Torus(ConeRadius(ringH) + 0.012f, 0.012f, 40, 8);
    for (int k = 0; k < 3; ++k) {
        // Three spokes from the post out to the ring.
        b.Place(Vec3(0, kConeTipY + ringH, 0), Vec3(0, 120.0f * static_cast<float>(k), -90));
        b.Cylinder(0.008f, 0.008f, ConeRadius(ringH) + 0.012f, 6, false);
    }
    return b.Build();
}

std::shared_ptr<Mesh> ConeCounterMat() {
    MeshBuilder b("ConeCounterMat");
    // A flat rim ring, then the cream middle a hair above it: the stand's foot (0.245) sits well inside.
    // Lathed from the rim inwards, so the faces look up.
    b.Paint(palette::kPastelPink);
    b.Lathe({Vec2(0.455f, 0.0f), Vec2(0.44f, 0.006f), Vec2(0.40f, 0.006f)}, 48);
    b.Paint(palette::kCream);
    b.Lathe({Vec2(0.405f, 0.006f), Vec2(0.40f, 0.009f), Vec2(0, 0.009f)}, 48);
    return b.Build();
}

std::shared_ptr<Mesh> ConeSleeve(const Color& paper, const Color& ink, int pattern) {
    MeshBuilder b("ConeSleeve");
    constexpr int kAround = 72, kUp = 18;
    constexpr float kBottom = 0.05f, kOut = 0.008f;
    std::vector<std::vector<Vec3>> rows;
    std::vector<std::vector<Color>> colours;
    for (int i = 0; i <= kUp; ++i) {
        const float t = static_cast<float>(i) / kUp;
        std::vector<Vec3> row;
        std::vector<Color> rowColours;
        for (int j = 0; j <= kAround; ++j) {
            const float a = kTau * static_cast<float>(j % kAround) / kAround;
            // The top edge rises and falls in eight scallops.
            const float top = kSleeveTop - 0.025f * (0.5f - 0.5f * std::cos(a * 8.0f));
            const float h = kBottom + (top - kBottom) * t;
            const float r = ConeRadius(h) + kOut;
            row.emplace_back(r * std::cos(a), kConeTipY + h, r * std::sin(a));
            const float u = a / kTau * 12.0f, v = (h - kBottom) / 0.05f;
            bool on = false;
            switch (pattern % 4) {
                case 0: on = ToWhole(u) < 0.22f; break;
                case 1: on = ToWhole(u) * ToWhole(u) + ToWhole(v) * ToWhole(v) < 0.06f; break;
                case 2: on = std::abs(v - 2.5f - 1.2f * 2.0f * ToWhole(u)) < 0.45f; break;
                default: on = (static_cast<int>(std::floor(u)) + static_cast<int>(std::floor(v))) % 2 == 0; break;
            }
            // A band of ink round the top edge on every sleeve.
            const bool band = t > 0.86f;
            rowColours.push_back(on || band ? ink : paper);
        }
        rows.push_back(std::move(row));
        colours.push_back(std::move(rowColours));
    }
    Grid(b, rows, colours);
    return b.Build();
}

void AddStarNozzle(MeshBuilder& b, float tipRadius, float topRadius, float height, int flutes) {
    constexpr int kAround = 64, kUp = 6;
    constexpr float kFlute = 0.2f;
    std::vector<std::vector<Vec3>> rows;
    std::vector<std::vector<Color>> colours;
    Color shade = palette::kCreamShade;
    for (int i = 0; i <= kUp; ++i) {
        const float t = static_cast<float>(i) / kUp;
        const float base = tipRadius + (topRadius - tipRadius) * t;
        std::vector<Vec3> row;
        for (int j = 0; j <= kAround; ++j) {
            const float a = kTau * static_cast<float>(j % kAround) / kAround;
            const float r = base * (1.0f + kFlute * std::cos(a * static_cast<float>(flutes)));
            row.emplace_back(r * std::cos(a), height * t, r * std::sin(a));
        }
        rows.push_back(std::move(row));
        colours.emplace_back(kAround + 1, shade);
    }
    Grid(b, rows, colours);
    // The dark opening the ice comes out of.
    b.Paint(Mix(palette::kCreamShade, palette::kInk, 0.6f));
    b.Cylinder(tipRadius * 0.8f, tipRadius * 0.8f, 0.003f, 16, true);
}

std::shared_ptr<Mesh> SpoonLine(float radius, int count) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "SpoonLine";
    // Across the back of the cream, from the right of the screen to its left.
    for (int i = 0; i < count; ++i) {
        const float a = kTau * 0.5f * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        mesh->vertices.emplace_back(radius * std::cos(a), 0.0f, -radius * std::sin(a));
    }
    mesh->RecalculateBounds();
    return mesh;
}

}  // namespace df::cones
