#pragma once
#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Plane of points p with Dot(normal, p) + distance == 0; the normal is kept normalised.
struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& n, float d) : normal(n.normalized()), distance(d) {}
    Plane(const Vector3& n, const Vector3& point) : normal(n.normalized()), distance(-Vector3::Dot(normal, point)) {}
    /// Through three points; the normal follows Cross(b - a, c - a).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : Plane(Vector3::Cross(b - a, c - a), a) {}

    /// Signed: positive on the side the normal points to.
    constexpr float GetDistanceToPoint(const Vector3& p) const { return Vector3::Dot(normal, p) + distance; }
    constexpr bool GetSide(const Vector3& p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(const Vector3& a, const Vector3& b) const { return GetSide(a) == GetSide(b); }
    constexpr Vector3 ClosestPointOnPlane(const Vector3& p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr Plane flipped() const { return FromRaw(-normal, -distance); }
    constexpr void Flip() { *this = flipped(); }

    /// Distance along the ray to the plane. False for a ray parallel to the plane (enter 0) or pointing away
    /// from it (enter is then the negative distance behind the origin).
    bool Raycast(const Ray& ray, float& enter) const {
        float along = Vector3::Dot(ray.direction, normal);
        float toPlane = -GetDistanceToPoint(ray.origin);
        if (std::fabs(along) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }

private:
    static constexpr Plane FromRaw(const Vector3& n, float d) {
        Plane p;
        p.normal = n;
        p.distance = d;
        return p;
    }
};

}  // namespace engine
