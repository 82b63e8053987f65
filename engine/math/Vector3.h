/*
 * Supplies the three-float vector used for positions, directions and scales. Arithmetic operators
 * return new vectors, while the compound ones, Set and Normalize change the vector they are called
 * on. Lerp and Slerp limit t and pass on to their unclamped forms. The longer routines, such as
 * SmoothDamp and RotateTowards, are only declared here. Tiny lengths are tested before dividing in
 * normalized, Angle and Project, which then return zero.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace engine {

/// 3D vector in the game's left-handed space: x right, y up, z forward.
/// Equality is approximate (squared distance below 1e-10).
struct Vector3 {
    // The zero defaults make Vector3() the zero vector, which normalized returns for tiny input.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vector3(const Vector2& v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    /// Drops z.
    constexpr explicit operator Vector2() const { return {x, y}; }

    // Only declared here, because the type is incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector3 zero, one, up, down, left, right, forward, back, positiveInfinity, negativeInfinity;

    // 0 is x, 1 is y and any other index is z.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero when the magnitude is 1e-5 or less.
    Vector3 normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : Vector3();
    }
    void Normalize() { *this = normalized(); }
    void Set(float x_, float y_, float z_) { x = x_; y = y_; z = z_; }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    // A zero s gives infinities or NaN, so test the length first, as normalized does.
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(const Vector3& o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(const Vector3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    // A gap of 5e-6 on x squares to 2.5e-11 and counts as equal; 2e-5 squares to 4e-10 and does
    // not. Equality does not chain: two vectors equal to a third may differ from each other.
    constexpr bool operator==(const Vector3& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector3& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    /// Cross(right, up) == forward.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        // Perpendicular to both inputs and zero when they are parallel; swapping a and b flips the
        // sign.
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // t outside 0..1 extrapolates: from x = 0 to 10, t = 1.5 gives 15.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
        Vector3 d = target - current;
        float sq = d.sqrMagnitude();
        // Returning target itself ends the motion exactly and keeps a zero distance out of the
        // division below. A negative maxDelta skips the arrival test and moves away: from x = 0
        // towards 10, -3 gives -3.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        return current + d * (maxDelta / std::sqrt(sq));
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength) {
        float sq = v.sqrMagnitude();
        // (3, 4, 0) limited to 2.5 has sq 25 > 6.25 and is halved to (1.5, 2, 0). A zero vector
        // fails the test, so nothing is divided by zero, and an infinite limit returns v
        // unchanged.
        return sq > maxLength * maxLength ? v * (maxLength / std::sqrt(sq)) : v;
    }
    /// Unsigned angle in degrees, 0..180. The cosine is clamped, so (anti)parallel vectors never give NaN;
    /// a zero vector gives 0.
    static float Angle(const Vector3& from, const Vector3& to) {
        float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        return std::acos(Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f)) * Mathf::Rad2Deg;
    }
    /// Positive when AngleAxis(angle, axis) turns from towards to.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // The axis only picks the sign; the size is the full angle between the vectors, even when
        // they are not perpendicular to the axis. Turning right to up around forward gives +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// A zero or tiny normal gives zero.
    static Vector3 Project(const Vector3& v, const Vector3& onNormal) {
        float sq = Dot(onNormal, onNormal);
        if (sq < 1e-15f) return {};
        // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
        // gives 2 * (6 / 4) = 3 along x.
        return onNormal * (Dot(v, onNormal) / sq);
    }
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    static constexpr Vector3 Reflect(const Vector3& dir, const Vector3& normal) {
        // normal must have unit length, as nothing here divides by it: (1, -1, 0) off up gives (1,
        // 1, 0).
        return dir - normal * (2.0f * Dot(normal, dir));
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    /// Pass Mathf::Infinity as maxSpeed when there is no limit.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    /// Spherical interpolation of direction, linear of length; t clamped.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector3 SlerpUnclamped(const Vector3& a, const Vector3& b, float t);
    /// Turns current towards target by at most maxRadiansDelta (note: radians) and changes its length by at
    /// most maxMagnitudeDelta.
    static Vector3 RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                                 float maxMagnitudeDelta);
    /// Some unit vector perpendicular to v (v need not be normalised, must not be zero).
    static Vector3 AnyPerpendicular(const Vector3& v);
};

constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }

// inline lets every source file that includes this header share one definition.
inline constexpr Vector3 Vector3::zero{0.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::one{1.0f, 1.0f, 1.0f};
inline constexpr Vector3 Vector3::up{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 Vector3::down{0.0f, -1.0f, 0.0f};
inline constexpr Vector3 Vector3::left{-1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::right{1.0f, 0.0f, 0.0f};
inline constexpr Vector3 Vector3::forward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 Vector3::back{0.0f, 0.0f, -1.0f};
inline constexpr Vector3 Vector3::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector3 Vector3::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity};

}  // namespace engine
