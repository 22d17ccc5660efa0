/*
 * Stateless calculations for the cup lines: each result depends only on the arguments and the
 * header's constants, so the functions can be called in any order. ArrowPercent gives the kind of
 * fraction that InGoodBand and RimPointIndex take. An index from RimPointIndex refers to the order
 * in which RimPoints sorted its list, and SpoonYaw takes a point of that kind.
 */
#include "game/foods/McFlurryRules.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace df::McFlurryRules {

namespace {

// World positions pass through a few float operations; a piece placed exactly at the bound must not
// fall out by a rounding step.
constexpr float kKeepTolerance = 1e-5f;

}  // namespace

bool KeepsTopping(float pieceX, float centreX) {
    return std::fabs(pieceX - centreX) <= kKeepHalfWidth + kKeepTolerance;
}

int ChurnImageSprite(int image, float t) {
    // At t = 0.5 the threshold is 0.5, so image 0 shows sprite 1 while image 1 still shows sprite
    // 0.
    return static_cast<float>(image) < 3.0f * t - 1.0f ? image + 1 : 0;
}

float ArrowPercent(float arrowLocalX) {
    // The result is not clamped: x = 0 gives 162 / 324 = 0.5, and x = 200 gives more than 1.
    return (arrowLocalX - kArrowStartX) / kArrowTravel;
}

bool InGoodBand(float percent, float frontGood, float endBackGood) {
    return frontGood < percent && percent < endBackGood;
}

std::vector<Vec3> RimPoints(const std::vector<Vec3>& vertices, bool backHalf) {
    float top = 0;
    for (const Vec3& v : vertices) top = std::max(top, v.y);
    std::vector<Vec3> rim;
    for (const Vec3& v : vertices) {
        const bool half = backHalf ? v.z < 0 : v.z <= 0.1f;
        if (top - v.y < 0.01f && half) rim.push_back(v);
    }
    std::stable_sort(rim.begin(), rim.end(), [](const Vec3& a, const Vec3& b) { return a.x > b.x; });
    return rim;
}

std::optional<int> RimPointIndex(int count, float percent) {
    const float n = static_cast<float>(count);
    for (int j = 0; j < count; ++j) {
        // A slot's upper bound is computed exactly like the next slot's lower bound, so rounding
        // leaves no gap between them. With count 4, percent 0.5 gives 2; count 0 gives none.
        const float from = static_cast<float>(j) / n, to = static_cast<float>(j + 1) / n;
        if (from <= percent && percent < to) return j;
    }
    return std::nullopt;
}

float SpoonYaw(const Vec3& rimPoint) {
    const Vec2 d(rimPoint.x, rimPoint.z);
    const float length = glm::length(d);
    if (length <= 0) return 0;
    // Rounding can push the quotient just past 1, where acos returns NaN.
    const float cosine = std::clamp(d.x / length, -1.0f, 1.0f);
    return glm::degrees(std::acos(cosine));
}

Vec3 StirredScale(const Vec3& startScale, float seconds) {
    const float f = std::min(seconds / kStirSeconds, 1.0f);
    return startScale + (Vec3(1) - startScale) * f;
}

std::optional<int> NumberAfter(const std::string& name, const std::string& word) {
    std::string rest = name;
    if (!word.empty()) {
        // An empty word is kept out of this loop because it would be found forever without
        // anything being erased.
        for (auto at = rest.find(word); at != std::string::npos; at = rest.find(word)) rest.erase(at, word.size());
    }
    if (rest.empty()) return std::nullopt;
    int value = 0;
    const char* end = rest.data() + rest.size();
    auto [p, ec] = std::from_chars(rest.data(), end, value);
    // Trailing text also fails, so "2(Clone)" must go through BaseName first.
    if (ec != std::errc() || p != end) return std::nullopt;
    return value;
}

std::string BaseName(const std::string& objectName) {
    return objectName.substr(0, objectName.find('('));
}

}  // namespace df::McFlurryRules
