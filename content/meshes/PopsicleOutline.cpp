#include "content/meshes/PopsicleOutline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/Log.h"

namespace df::popsicle {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSamples = 28;  // per side of a width profile
constexpr int kPolarSamples = 96;

using WidthProfile = std::function<float(float y)>;
using PolarRadius = std::function<float(float theta)>;

// max(a, b) with the crease rounded over `soft`, so joins have no corner for the rim to fold at.
float SoftMax(float a, float b, float soft = 0.05f) {
    const float h = std::max(soft - std::fabs(a - b), 0.0f) / soft;
    return std::max(a, b) + h * h * soft * 0.25f;
}

float Circle(float radius, float centreY, float y) {
    const float d = y - centreY;
    return d * d < radius * radius ? std::sqrt(radius * radius - d * d) : 0.0f;
}

// A shape symmetric about x = 0 from its half width at each height; heights are spaced closer at the
// ends, where round caps change fastest.
Outline FromWidth(const WidthProfile& width) {
    // Densely along the side, then evenly by arc length: a round tip gets as many points as a straight
    // side of the same length, and none closer together than the rim is wide.
    constexpr int kDense = 600;
    Outline dense;
    for (int k = 0; k <= kDense; ++k) {
        const float y = kLength * 0.5f * (1.0f - std::cos(kPi * static_cast<float>(k) / kDense));
        dense.emplace_back(std::max(width(y), 0.0f), y);
    }
    std::vector<float> along(dense.size(), 0.0f);
    for (std::size_t i = 1; i < dense.size(); ++i)
        along[i] = along[i - 1] + glm::length(dense[i] - dense[i - 1]);
    Outline right;
    std::size_t j = 0;
    for (int k = 0; k <= kSamples; ++k) {
        const float target = along.back() * static_cast<float>(k) / kSamples;
        while (j + 1 < dense.size() && along[j + 1] < target) ++j;
        const std::size_t next = std::min(j + 1, dense.size() - 1);
        const float span = along[next] - along[j];
        const float t = span > 0 ? (target - along[j]) / span : 0.0f;
        right.push_back(dense[j] + (dense[next] - dense[j]) * t);
    }
    right.back() = dense.back();
    Outline o{Vec2(0, 0)};
    for (const Vec2& p : right)
        if (p.x > 1e-4f) o.push_back(p);
    if (right.back().x <= 1e-4f) o.emplace_back(0.0f, kLength);
    for (auto it = right.rbegin(); it != right.rend(); ++it)
        if (it->x > 1e-4f) o.emplace_back(-it->x, it->y);
    return o;
}

// A star-shaped outline around centre, sampled evenly in angle from straight down.
Outline FromPolar(Vec2 centre, const PolarRadius& radius) {
    Outline o;
    for (int k = 0; k < kPolarSamples; ++k) {
        const float t = -0.5f * kPi + 2.0f * kPi * static_cast<float>(k) / kPolarSamples;
        o.push_back(centre + radius(t) * Vec2(std::cos(t), std::sin(t)));
    }
    return o;
}

// Distance from a point at height `handleTop` above the stick end to the edge of a handle of the
// given half width that reaches down to y = 0 and ends at the point's height.
float HandleRadius(float halfWidth, float handleTop, float t) {
    const float c = std::cos(t), s = std::sin(t);
    if (s >= 0) return 0.0f;
    float r = handleTop / -s;
    if (std::fabs(c) > 1e-6f) r = std::min(r, halfWidth / std::fabs(c));
    return r;
}

void AppendArc(Outline& o, Vec2 centre, Vec2 radii, float fromDeg, float toDeg, int steps) {
    for (int k = 0; k <= steps; ++k) {
        const float a = (fromDeg + (toDeg - fromDeg) * static_cast<float>(k) / steps) * kPi / 180.0f;
        o.push_back(centre + radii * Vec2(std::cos(a), std::sin(a)));
    }
}

// Puts the lowest point on y = 0 and stretches the height to exactly kLength.
Outline Normalised(Outline o) {
    o = polygon::WithoutDuplicates(o);
    const Vec2 mn = polygon::Min(o), mx = polygon::Max(o);
    const float scale = kLength / (mx.y - mn.y);
    for (Vec2& p : o) p = Vec2(p.x, (p.y - mn.y) * scale);
    return o;
}

Outline ClassicBar() {
    const float a = 0.2f, corner = 0.05f;
    return FromWidth([=](float y) {
        if (y < corner) return a - corner + Circle(corner, corner, y);
        if (y > kLength - a) return Circle(a, kLength - a, y);
        return a;
    });
}

// Even spacing along a closed outline, keeping its first point.
Outline ByArcLength(const Outline& o, int count) {
    std::vector<float> along(o.size() + 1, 0.0f);
    for (std::size_t i = 0; i < o.size(); ++i)
        along[i + 1] = along[i] + glm::length(o[(i + 1) % o.size()] - o[i]);
    Outline result;
    std::size_t j = 0;
    for (int k = 0; k < count; ++k) {
        const float target = along.back() * static_cast<float>(k) / count;
        while (j + 1 < o.size() && along[j + 1] < target) ++j;
        const float span = along[j + 1] - along[j];
        const float t = span > 0 ? (target - along[j]) / span : 0.0f;
        result.push_back(o[j] + (o[(j + 1) % o.size()] - o[j]) * t);
    }
    return result;
}

Outline Heart() {
    Outline o;
    const int n = 4 * kPolarSamples;
    for (int k = 0; k < n; ++k) {
        const float t = kPi - 2.0f * kPi * static_cast<float>(k) / n;
        // The dimple between the lobes is a cusp in the formula: round it off.
        if (std::fabs(t) < 0.25f) continue;
        const float s = std::sin(t);
        const float x = 16.0f * s * s * s;
        const float y =
            13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        // A flat bottom instead of the formula's sharp point, so the stick has something to enter.
        o.emplace_back(x * (0.23f / 16.0f), std::max(y, -15.6f) * (kLength / 27.0f));
    }
    return ByArcLength(polygon::WithoutDuplicates(o), 72);
}

Outline RoundTop() {
    const float head = kHalfWidth;
    return FromWidth([=](float y) {
        return y < kLength - head ? SoftMax(0.1f, Circle(head, kLength - head, y))
                                  : Circle(head, kLength - head, y);
    });
}

Outline Rocket() {
    const float body = 0.17f, finTop = 0.3f, noseStart = 0.6f;
    return FromWidth([=](float y) {
        const float corner = 0.05f;
        const float fin = 0.23f - (0.23f - body) * (y / finTop);
        if (y < corner) return fin - corner + Circle(corner, corner, y);
        if (y < finTop) return fin;
        if (y < noseStart) return body;
        const float t = (y - noseStart) / (kLength - noseStart);
        return body * std::sqrt(std::max(0.0f, 1.0f - t * t));
    });
}

Outline TwinBump() {
    const float a = 0.21f, corner = 0.05f, bump = 0.14f;
    Outline o{Vec2(0, 0)};
    AppendArc(o, Vec2(a - corner, corner), Vec2(corner), -90, 0, 4);
    // The bumps stop short of each other so the dip between them is a soft notch, not a cusp.
    AppendArc(o, Vec2(a / 2, kLength - bump), Vec2(a / 2, bump), 0, 160, 12);
    AppendArc(o, Vec2(-a / 2, kLength - bump), Vec2(a / 2, bump), 20, 180, 12);
    AppendArc(o, Vec2(-(a - corner), corner), Vec2(corner), 180, 270, 4);
    return o;
}

Outline Drop() {
    const float round = 0.35f;
    return FromWidth([=](float y) {
        if (y < round) return std::max(0.08f, Circle(kHalfWidth - 0.005f, round, y));
        const float t = (y - round) / (kLength - round);
        return (kHalfWidth - 0.005f) * (1.0f - std::pow(t, 3.0f));
    });
}

Outline StarTip() {
    const Vec2 centre(0, 0.76f);
    return FromPolar(centre, [=](float t) {
        const float star = 0.17f + 0.06f * std::cos(5.0f * (t - 0.5f * kPi));
        return std::max(star, HandleRadius(0.15f, centre.y, t));
    });
}

Outline Waisted() {
    return FromWidth([](float y) {
        const float s = y / kLength, u = 2.0f * s - 1.0f;
        const float ends = std::pow(std::max(0.0f, 1.0f - std::pow(std::fabs(u), 6.0f)), 1.0f / 6.0f);
        const float waist = 0.22f - 0.06f * std::pow(std::sin(kPi * s), 2.0f);
        return waist * ends;
    });
}

Outline FlowerTip() {
    const Vec2 centre(0, 0.79f);
    return FromPolar(centre, [=](float t) {
        const float petals = 0.19f + 0.035f * std::cos(6.0f * (t - 0.5f * kPi));
        return std::max(petals, HandleRadius(0.12f, centre.y, t));
    });
}

Outline ScoopOnCone() {
    const float scoop = kHalfWidth - 0.008f, centre = kLength - scoop;
    return FromWidth([=](float y) {
        const float cone = y <= centre ? std::min(0.07f + 0.14f * y / 0.52f, 0.2f) : 0.0f;
        return y <= centre ? SoftMax(cone, Circle(scoop, centre, y), 0.08f) : Circle(scoop, centre, y);
    });
}

}  // namespace

Outline PopsicleOutline(int modelNumber) {
    switch (modelNumber) {
        case 1:
            return Normalised(ClassicBar());
        case 2:
            return Normalised(Heart());
        case 3:
            return Normalised(RoundTop());
        case 4:
            return Normalised(Rocket());
        case 5:
            return Normalised(TwinBump());
        case 6:
            return Normalised(Drop());
        case 7:
            return Normalised(StarTip());
        case 8:
            return Normalised(Waisted());
        case 9:
            return Normalised(FlowerTip());
        case 10:
            return Normalised(ScoopOnCone());
        default:
            Log::Warning("No popsicle shape for model ", modelNumber, "; using the classic bar");
            return Normalised(ClassicBar());
    }
}

std::string ShapeName(int modelNumber) {
    static const char* const names[] = {"classic bar", "heart",        "round top", "rocket",
                                        "twin bump",   "drop",         "star tip",  "waisted",
                                        "flower tip",  "scoop on cone"};
    return modelNumber >= 1 && modelNumber <= kModelCount ? names[modelNumber - 1] : "classic bar";
}

}  // namespace df::popsicle
