/*
 * Supplies a four-float vector with the same arithmetic, interpolation and projection scheme as
 * Vector3. w is treated like the other components, so it counts in lengths, dot products,
 * distances and equality. No operation here divides by w: converting to Vector3 just cuts it off,
 * and a caller that needs the perspective divide must do it first.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

/// 4D vector (homogeneous points, matrix columns). Equality is approximate (squared distance below 1e-10).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // w is 0 unless given; in homogeneous terms that makes a direction, so pass 1 for a point that
    // a matrix should translate.
    constexpr explicit Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    /// Drops w.
    constexpr explicit operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero, one, positiveInfinity, negativeInfinity;

    // 0, 1 and 2 are x, y and z; any other index is w.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    // w is included: (3, 4, 0, 1) gives 26, not 25.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    /// Zero when the magnitude is 1e-5 or less.
    Vector4 normalized() const {
        float m = magnitude();
        // The threshold keeps a tiny length out of the division.
        return m > 1e-5f ? *this / m : Vector4();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    // The sum is finished before the assignment, so v += v works although o is the vector being
    // changed.
    constexpr Vector4& operator+=(const Vector4& o) { return *this = *this + o; }
    constexpr Vector4& operator-=(const Vector4& o) { return *this = *this - o; }
    constexpr Vector4& operator*=(float s) { return *this = *this * s; }
    constexpr Vector4& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector4& o) const { return (*this - o).sqrMagnitude() < 1e-10f; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDelta) {
        Vector4 d = target - current;
        float sq = d.sqrMagnitude();
        // Arrival returns target exactly, and the sq == 0 test keeps zero out of the division when
        // maxDelta is negative. From x = 0 towards 10, maxDelta 3 gives 3.
        if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
        return current + d * (maxDelta / std::sqrt(sq));
    }
    static Vector4 Project(const Vector4& a, const Vector4& b) {
        float sq = Dot(b, b);
        // b need not be unit length, because the division uses its squared length; a near-zero b
        // gives zero.
        return sq < 1e-15f ? Vector4() : b * (Dot(a, b) / sq);
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    // Works on each component separately, so the result can be neither a nor b.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

constexpr Vector4 operator*(float s, const Vector4& v) { return v * s; }

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Vector4 Vector4::positiveInfinity{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
inline constexpr Vector4 Vector4::negativeInfinity{-Mathf::Infinity, -Mathf::Infinity, -Mathf::Infinity,
                                                   -Mathf::Infinity};

}  // namespace engine
