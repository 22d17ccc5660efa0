/*
 * Implements the vector, colour, angle and rotation helpers, along with plane and box tests. The
 * functions keep no state; SmoothDamp instead carries its velocity in a variable the caller keeps
 * between calls. Interpolation factors are clamped to [0, 1], so the blends do not extrapolate.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace df {

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Approximately(const Vec3& a, const Vec3& b) {
    Vec3 d = a - b;
    return glm::dot(d, d) < kVectorEpsilon * kVectorEpsilon;
}

// The tolerance is a millionth of the larger magnitude, but at least 1e-6 so that values near zero
// can match. Around 1000 it is about 0.001.
bool Approximately(float a, float b) {
    return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}

Quat QuatFromEuler(const Vec3& e) {
    const Vec3 r = glm::radians(e);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

float WrapAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (a < 0) a += 360.0f;
    // A tiny negative such as -1e-9 rounds to exactly 360 after the addition, which would fall
    // outside the half-open range.
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

Vec3 EulerFromQuat(const Quat& q) {
    // M = Ry(b) Rx(a) Rz(c): m12 = -sin a, m02 = sin b cos a, m22 = cos b cos a, m10 = cos a sin c,
    // m11 = cos a cos c. glm matrices are column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };
    // Rounding can push the sine just past 1, where asin returns NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {  // gimbal lock: put everything into y
        // Near x = 90 or -90 the Y and Z turns share an axis and the terms used above vanish. Only
        // their combination can be recovered: (90, 50, 20) reads back as (90, 30, 0).
        y = std::atan2(-at(2, 0), at(0, 0));
        z = 0;
    }
    return {WrapAngle(glm::degrees(x)), WrapAngle(glm::degrees(y)), WrapAngle(glm::degrees(z))};
}

float Angle(const Vec3& from, const Vec3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    // A zero-length vector has no direction, so the angle reads as 0 instead of dividing by zero.
    if (denom < 1e-15f) return 0;
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    // The range may run downwards: a = 10, b = 0, v = 2.5 gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

// Turns the shorter way round. From 350 to 10 the difference is -340, which becomes +20, so t =
// 0.5 gives 360: the result is not wrapped.
float LerpAngle(float a, float b, float t) {
    float delta = std::fmod(b - a, 360.0f);
    if (delta > 180) delta -= 360;
    if (delta < -180) delta += 360;
    return a + delta * Clamp01(t);
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    const Vec3 na = a / la, nb = b / lb;
    const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // What remains of nb after removing its part along na is perpendicular to na, so the two span
    // the plane of the turn. With a = (0, 0, 2), b = (4, 0, 0) and t = 0.5, the result points 45
    // degrees between them with length 3.
    Vec3 rel = nb - na * dot;
    const float relLen = glm::length(rel);
    Vec3 dir;
    if (relLen < 1e-6f) {
        // Parallel vectors need no turn. Opposite ones define no plane, so the directions are
        // blended linearly; at the midpoint that blend can be zero and normalise to NaN, hence the
        // fallback to na.
        dir = dot > 0 ? na : glm::normalize(glm::mix(na, nb, t));
        if (dot <= 0 && !std::isfinite(dir.x)) dir = na;
    } else {
        rel /= relLen;
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    return dir * (la + (lb - la) * t);
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    const Vec3 d = target - current;
    const float dist = glm::length(d);
    // The zero test matters when maxDelta is negative: the first test then fails and the division
    // below would be by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // A rational approximation of e^-x, the decay of the spring over this step.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec3 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    // Limits speed by shortening the gap the spring sees: maxSpeed 10 and smoothTime 0.5 allow at
    // most 5 units.
    if (glm::length(change) > maxChange) change = glm::normalize(change) * maxChange;
    const Vec3 goal = current - change;
    const Vec3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vec3 out = goal + (change + temp) * exp;
    if (glm::dot(target - current, out - target) > 0) {  // overshot
        out = target;
        // out already equals target here, so this clears the velocity.
        velocity = (out - target) / deltaTime;
    }
    return out;
}

Plane::Plane(const Vec3& inNormal, const Vec3& inPoint)
    : normal(glm::normalize(inNormal)), distance(-glm::dot(glm::normalize(inNormal), inPoint)) {}

// Solves for the distance along the ray at which the plane equation is zero. From a height of 3
// straight down onto the default plane, -3 / -1 gives 3. A parallel ray sets enter to 0; a plane
// behind the origin leaves it negative, and both return false.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float vdot = glm::dot(ray.direction, normal);
    const float ndot = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(vdot) < 1e-9f) {
        enter = 0;
        return false;
    }
    enter = ndot / vdot;
    return enter > 0;
}

// Default bounds are a point at the origin, so growing them keeps the origin inside; start from
// the first point to avoid that.
void Bounds::Encapsulate(const Vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

bool Bounds::Contains(const Vec3& p) const {
    const Vec3 mn = min(), mx = max();
    return p.x >= mn.x && p.y >= mn.y && p.z >= mn.z && p.x <= mx.x && p.y <= mx.y && p.z <= mx.z;
}

}  // namespace df
