#include "content/meshes/MouldMeshes.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "content/look/Palette.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PopsicleOutline.h"

namespace df::mould {
namespace {

constexpr float kHalfW = kWidth * 0.5f;
constexpr float kHalfD = kDepth * 0.5f;
constexpr float kFloorY = kBodyHeight - popsicle::kThickness;
constexpr float kGroove = popsicle::kStickChannelHalfWidth;

// Popsicle (x, y) seen from above to mould (x, z); keeps counter-clockwise order.
Vec2 TopView(Vec2 p) {
    return Vec2(popsicle::kLength * 0.5f - p.y, p.x);
}

// A vertical quad from `from` to `to` (top view) between two heights, facing left of the walk.
void WallFacingLeft(MeshBuilder& b, Vec2 from, Vec2 to, float y0, float y1) {
    const Vec2 e = glm::normalize(to - from);
    const Vec3 n(-e.y, 0, e.x);
    const float len = glm::length(to - from);
    const std::uint32_t a = b.Vertex(Vec3(from.x, y0, from.y), n, Vec2(0, y0));
    const std::uint32_t c = b.Vertex(Vec3(to.x, y0, to.y), n, Vec2(len, y0));
    const std::uint32_t d = b.Vertex(Vec3(to.x, y1, to.y), n, Vec2(len, y1));
    const std::uint32_t f = b.Vertex(Vec3(from.x, y1, from.y), n, Vec2(0, y1));
    b.Quad(a, c, d, f);
}

Outline TopFace(const Outline& cavityTop) {
    // Around the outer rectangle, into the groove on the +x wall, round the cavity the other way and out.
    Outline top{Vec2(-kHalfW, -kHalfD), Vec2(kHalfW, -kHalfD), cavityTop[0]};
    for (std::size_t i = cavityTop.size() - 1; i >= 1; --i) top.push_back(cavityTop[i]);
    top.push_back(Vec2(kHalfW, kHalfD));
    top.push_back(Vec2(-kHalfW, kHalfD));
    return top;
}

void OuterWalls(MeshBuilder& b) {
    const Vec2 corners[] = {Vec2(-kHalfW, -kHalfD), Vec2(kHalfW, -kHalfD), Vec2(kHalfW, kHalfD),
                            Vec2(-kHalfW, kHalfD)};
    // Every wall is split at the cavity floor's height and the +x wall at the groove, so each edge is
    // shared by exactly two faces.
    for (int i = 0; i < 4; ++i) {
        const Vec2 from = corners[i], to = corners[(i + 1) % 4];
        if (i != 1) {
            WallFacingLeft(b, to, from, 0, kFloorY);
            WallFacingLeft(b, to, from, kFloorY, kBodyHeight);
            continue;
        }
        const Vec2 lowGroove(kHalfW, -kGroove), highGroove(kHalfW, kGroove);
        WallFacingLeft(b, lowGroove, from, 0, kFloorY);
        WallFacingLeft(b, highGroove, lowGroove, 0, kFloorY);
        WallFacingLeft(b, to, highGroove, 0, kFloorY);
        WallFacingLeft(b, lowGroove, from, kFloorY, kBodyHeight);
        WallFacingLeft(b, to, highGroove, kFloorY, kBodyHeight);
    }
}

}  // namespace

Vec3 LidHinge() {
    return Vec3(0, kBodyHeight, -kHalfD);
}

Pose PopsiclePose() {
    // Popsicle +y (towards the tip) runs along -x, its front (-z) faces up, its top face is flush.
    return Pose{Vec3(popsicle::kLength * 0.5f, kBodyHeight - popsicle::kThickness * 0.5f, 0),
                Vec3(90, 0, 90)};
}

float StickDepth() {
    return PopsiclePose().position.x;
}

Vec3 PopsicleToMould(const Vec3& p) {
    const Pose pose = PopsiclePose();
    return pose.position + QuatFromEuler(pose.euler) * p;
}

Outline CavityOutline(int modelNumber) {
    const Outline shape = popsicle::PopsicleOutline(modelNumber);
    const float out = kHalfW - popsicle::kLength * 0.5f;  // from the stick end to the +x wall
    Outline cavity{Vec2(-kGroove, -out), Vec2(kGroove, -out), Vec2(kGroove, 0)};
    // Points of a flat bottom inside the groove's width are swallowed by the groove.
    for (std::size_t i = 1; i < shape.size(); ++i)
        if (shape[i].y > 1e-4f || std::abs(shape[i].x) > kGroove) cavity.push_back(shape[i]);
    cavity.push_back(Vec2(-kGroove, 0));
    return polygon::WithoutDuplicates(cavity);
}

std::shared_ptr<Mesh> MouldBody(int modelNumber) {
    const Outline cavity = CavityOutline(modelNumber);
    Outline cavityTop;
    for (const Vec2& p : cavity) cavityTop.push_back(TopView(p));

    MeshBuilder b("MouldBody" + std::to_string(modelNumber));
    b.Paint(palette::kPastelPink);
    b.Place(Vec3(0, kBodyHeight, 0));
    b.FlatPolygon(TopFace(cavityTop), true, Vec2(-kHalfW, -kHalfD), Vec2(kHalfW, kHalfD));
    b.Place(Vec3(0));
    b.FlatPolygon({Vec2(-kHalfW, -kHalfD), Vec2(kHalfW, -kHalfD), Vec2(kHalfW, -kGroove),
                   Vec2(kHalfW, kGroove), Vec2(kHalfW, kHalfD), Vec2(-kHalfW, kHalfD)},
                  false, Vec2(-kHalfW, -kHalfD), Vec2(kHalfW, kHalfD));
    OuterWalls(b);

    // The inside a shade lighter, so the popsicle's shape reads from the camera above.
    b.Paint(Lerp(palette::kPastelPink, palette::kCream, 0.55f));
    for (std::size_t i = 1; i < cavityTop.size(); ++i)
        WallFacingLeft(b, cavityTop[i], cavityTop[(i + 1) % cavityTop.size()], kFloorY, kBodyHeight);
    b.Place(Vec3(0, kFloorY, 0));
    b.FlatPolygon(cavityTop, true, Vec2(-kHalfW, -kHalfD), Vec2(kHalfW, kHalfD));
    return b.Build();
}

float RegionMeasure(int regionType, Vec2 p) {
    const float t = p.y / popsicle::kLength;
    if (regionType != 2) return t;
    // The label templates tilt their bands by 0.35 across the width, then rescale to 0..1.
    return (t + 0.35f * p.x / (2.0f * popsicle::kHalfWidth) + 0.175f) / 1.35f;
}

int RegionAt(int regionType, int regionCount, Vec2 p) {
    if (regionType == 0 || regionCount <= 1) return 1;
    const int band = static_cast<int>(RegionMeasure(regionType, p) * static_cast<float>(regionCount));
    return 1 + std::clamp(band, 0, regionCount - 1);
}

namespace {

// The measure is linear: gradient and value at the origin, for cutting the outline along its levels.
void MeasurePlane(int regionType, Vec2& gradient, float& atOrigin) {
    atOrigin = RegionMeasure(regionType, Vec2(0));
    gradient = Vec2(RegionMeasure(regionType, Vec2(1, 0)), RegionMeasure(regionType, Vec2(0, 1))) - atOrigin;
}

}  // namespace

std::shared_ptr<Mesh> RegionDividers(int modelNumber, int regionType, int regionCount) {
    MeshBuilder b("MouldDividers" + std::to_string(modelNumber));
    b.Paint(Lerp(palette::kPastelPink, palette::kWhite, 0.3f));
    if (regionType == 0 || regionCount <= 1) return b.Build();
    Vec2 gradient;
    float atOrigin;
    MeasurePlane(regionType, gradient, atOrigin);
    const float reach = popsicle::kHalfWidth + 0.03f;
    for (int k = 1; k < regionCount; ++k) {
        const float level = static_cast<float>(k) / static_cast<float>(regionCount);
        // Where the level line crosses x = -reach and x = +reach.
        auto yAt = [&](float x) { return (level - atOrigin - gradient.x * x) / gradient.y; };
        const Vec3 p0 = PopsicleToMould(Vec3(-reach, yAt(-reach), 0));
        const Vec3 p1 = PopsicleToMould(Vec3(reach, yAt(reach), 0));
        const Vec3 d = p1 - p0;
        const float yaw = glm::degrees(std::atan2(-d.z, d.x));
        b.Place(Vec3((p0.x + p1.x) * 0.5f, kFloorY + popsicle::kThickness * 0.5f, (p0.z + p1.z) * 0.5f),
                Vec3(0, yaw, 0));
        b.Box(Vec3(glm::length(Vec2(d.x, d.z)), popsicle::kThickness, 0.018f));
    }
    return b.Build();
}

std::shared_ptr<Mesh> RegionHighlight(int modelNumber, int regionType, int regionCount, int region) {
    MeshBuilder b("MouldHighlight" + std::to_string(modelNumber) + "_" + std::to_string(region));
    Outline patch = popsicle::PopsicleOutline(modelNumber);
    if (regionType != 0 && regionCount > 1) {
        Vec2 gradient;
        float atOrigin;
        MeasurePlane(regionType, gradient, atOrigin);
        const float lo = static_cast<float>(region - 1) / static_cast<float>(regionCount);
        const float hi = static_cast<float>(region) / static_cast<float>(regionCount);
        patch = polygon::ClipHalfPlane(patch, gradient, hi - atOrigin);
        patch = polygon::ClipHalfPlane(patch, -gradient, atOrigin - lo);
    }
    Outline top;
    for (const Vec2& p : patch) top.push_back(TopView(p));
    b.Place(Vec3(0, kBodyHeight + 0.004f, 0));
    b.FlatPolygon(top, true, Vec2(0), Vec2(1));
    return b.Build();
}

std::shared_ptr<Mesh> MouldLid() {
    MeshBuilder b("MouldLid");
    b.Paint(palette::kPastelPink);
    b.Place(Vec3(0, kLidThickness * 0.5f, kHalfD));
    b.RoundedBox(Vec3(kWidth, kLidThickness, kDepth), 0.035f, 2);
    // A tab on the front edge to lift it by.
    b.Paint(palette::kDeepPink);
    b.Place(Vec3(0, kLidThickness * 0.5f, kDepth + 0.04f));
    b.RoundedBox(Vec3(0.34f, 0.06f, 0.14f), 0.025f, 2);
    // A mint knob on top, lying along x.
    b.Paint(palette::kMint);
    b.Place(Vec3(0, kLidThickness, kHalfD), Vec3(0, 0, 90));
    b.Capsule(0.045f, 0.5f, 6, 10);
    return b.Build();
}

}  // namespace df::mould
