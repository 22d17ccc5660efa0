#pragma once
// The one coordinate convention: X right, Y up, Z forward (left-handed), angles in degrees.
// Euler (x, y, z) is R = Ry(y) * Rx(x) * Rz(z): about Z first, then X, then Y.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace df {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);
inline Color operator+(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline Color operator-(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline Color operator*(const Color& a, float s) {
    return {a.r * s, a.g * s, a.b * s, a.a * s};
}

inline constexpr float kVectorEpsilon = 1e-5f;

// Vector equality as the game uses it: equal within about 1e-5.
bool Approximately(const Vec3& a, const Vec3& b);
bool Approximately(float a, float b);

Quat QuatFromEuler(const Vec3& eulerDegrees);
// Read back in [0, 360) per axis, x within [-90, 90] mod 360 (so (100, 0, 0) reads (80, 180, 180)).
Vec3 EulerFromQuat(const Quat& q);
// Wraps an angle into [0, 360).
float WrapAngle(float degrees);
// Unsigned angle between two directions, in degrees.
float Angle(const Vec3& from, const Vec3& to);

float Lerp(float a, float b, float t);             // t clamped to [0, 1]
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);  // t clamped
float LerpAngle(float a, float b, float t);
// Interpolates direction and length (the coin arc).
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
// Moves at most maxDelta towards target, landing exactly on it.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
// Critically damped spring towards target; snaps to the target on overshoot.
Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed = 1e30f);
float Clamp01(float v);
float InverseLerp(float a, float b, float v);

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Plane {
    Vec3 normal{0, 1, 0};
    float distance = 0;  // signed: dot(normal, p) + distance == 0 on the plane
    Plane() = default;
    Plane(const Vec3& inNormal, const Vec3& inPoint);
    float GetDistanceToPoint(const Vec3& p) const { return glm::dot(normal, p) + distance; }
    bool GetSide(const Vec3& p) const { return GetDistanceToPoint(p) > 0; }
    bool Raycast(const Ray& ray, float& enter) const;
};

struct Bounds {
    Vec3 center{0};
    Vec3 extents{0};
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    void Encapsulate(const Vec3& p);
    bool Contains(const Vec3& p) const;
};

}  // namespace df
