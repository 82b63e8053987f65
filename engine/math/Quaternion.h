#pragma once
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Rotation as a unit quaternion. q * v rotates v; a * b applies b first, then a.
/// Left-handed: AngleAxis(90, up) takes forward to right. Euler angles are degrees applied Z, then X, then Y.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    /// Identity.
    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y,
                w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w,
                w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + w*t + u x t with t = 2 (u x v): two cross products instead of a full sandwich product.
        Vector3 u(x, y, z);
        Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * w + Vector3::Cross(u, t);
    }
    /// Dot product above 1 - 1e-6. q and -q are the same rotation but compare unequal here.
    constexpr bool operator==(const Quaternion& o) const { return Dot(*this, o) > 1.0f - 1e-6f; }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Conjugate: the inverse of a unit quaternion.
    static constexpr Quaternion Inverse(const Quaternion& q) { return {-q.x, -q.y, -q.z, q.w}; }
    /// A zero quaternion gives identity.
    static Quaternion Normalize(const Quaternion& q) {
        float m = std::sqrt(Dot(q, q));
        if (m < 1e-6f) return identity;
        return {q.x / m, q.y / m, q.z / m, q.w / m};
    }
    Quaternion normalized() const { return Normalize(*this); }
    void Normalize() { *this = Normalize(*this); }

    /// Rotation by angle degrees about axis; a zero axis gives identity.
    static Quaternion AngleAxis(float angle, const Vector3& axis) {
        Vector3 n = axis.normalized();
        if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f) return identity;
        float half = angle * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }
    /// Degrees about z, then x, then y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
    static Quaternion Euler(float ex, float ey, float ez) {
        float hx = ex * Mathf::Deg2Rad * 0.5f, hy = ey * Mathf::Deg2Rad * 0.5f, hz = ez * Mathf::Deg2Rad * 0.5f;
        float sx = std::sin(hx), cx = std::cos(hx), sy = std::sin(hy), cy = std::cos(hy);
        float sz = std::sin(hz), cz = std::cos(hz);
        return {cy * sx * cz + sy * cx * sz,
                sy * cx * cz - cy * sx * sz,
                cy * cx * sz - sy * sx * cz,
                cy * cx * cz + sy * sx * sz};
    }
    static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
    /// Euler angles in degrees, each in [0, 360); Euler(eulerAngles()) gives this rotation back.
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e) { *this = Euler(e); }

    /// Angle in degrees (0..360) and unit axis; identity gives angle 0 about +x.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    /// Rotation whose forward is forward and whose up is as near to up as possible.
    /// A zero forward gives identity; forward parallel to up gives the shortest turn from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    /// Shortest rotation taking direction from to direction to; a zero vector gives identity.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    /// Rotation whose columns are the given orthonormal axes (a left-handed basis: Cross(right, up) == forward).
    static Quaternion FromAxes(const Vector3& right, const Vector3& up, const Vector3& forward);

    /// Angle between two rotations in degrees, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b) {
        float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
        return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// Takes the shorter way round.
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear blend along the shorter way; faster than Slerp, t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

}  // namespace engine
