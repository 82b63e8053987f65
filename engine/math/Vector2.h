/*
 * Supplies 2D vector arithmetic, interpolation, angles and limits as small value operations.
 * Functions that need a length or direction build on sqrMagnitude and compare squares where they
 * can, taking the square root only when a scale factor is needed. Degenerate input such as a zero
 * vector gets a defined result instead of a division by zero.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

/// 2D vector. Equality is approximate (squared distance below 1e-10).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // Only declared here, because the struct is incomplete until its closing brace; the constexpr
    // definitions follow below it.
    static const Vector2 zero, one, up, down, left, right, positiveInfinity, negativeInfinity;

    // An index other than 0 reads y; there is no range check.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero when the magnitude is 1e-5 or less.
    Vector2 normalized() const {
        // For (3, 4) the magnitude is 5 and the result (0.6, 0.8).
        float m = magnitude();
        return m > 1e-5f ? Vector2(x / m, y / m) : Vector2();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_) { x = x_; y = y_; }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(const Vector2& o) { x += o.x; y += o.y; return *this; }
    constexpr Vector2& operator-=(const Vector2& o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vector2& operator/=(float s) { x /= s; y /= s; return *this; }
    // Closeness does not chain: a == b and b == c do not imply a == c. Infinite vectors are
    // unequal even to themselves, because infinity minus infinity is NaN.
    constexpr bool operator==(const Vector2& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside 0..1 extrapolates past the end points.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDelta) {
        Vector2 d = target - current;
        float sq = d.sqrMagnitude();
        // The sign of maxDelta is tested because squaring would hide it: a negative value skips
        // the arrival test and moves away from the target. The zero test prevents dividing by zero
        // below.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        // From (0, 0) towards (3, 4) with maxDelta 2 the factor is 2 / 5 = 0.4, giving (1.2, 1.6).
        return current + d * (maxDelta / std::sqrt(sq));
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // (6, 8) limited to 5 is scaled by 5 / 10 to (3, 4). An infinite limit returns v
        // unchanged, and a zero vector never reaches the division.
        return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
    }
    /// Unsigned angle in degrees, 0..180; a zero vector gives 0.
    static float Angle(const Vector2& from, const Vector2& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine of parallel vectors slightly past 1, so it is clamped
        // before acos.
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Positive when to lies counter-clockwise of from.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The 2D cross product supplies the sign: from (1, 0) to (0, 1) it is 1, giving 90; to (0,
        // -1) it is -1, giving -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    /// Rotated 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    static constexpr Vector2 Reflect(const Vector2& dir, const Vector2& normal) {
        // normal must have unit length. For dir (1, -1) and normal (0, 1) the dot product is -1,
        // so the result is (1, 1).
        return dir - normal * (2.0f * Dot(normal, dir));
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    /// Pass Mathf::Infinity as maxSpeed when there is no limit.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};
inline constexpr Vector2 Vector2::positiveInfinity{Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector2 Vector2::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity};

}  // namespace engine
