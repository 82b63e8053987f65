/*
 * Estimates centre of mass and inertia for a body built from several Bullet shapes. Each part's
 * volume decides its share of the mass; the shares then weight the centroid, and the parts' own
 * inertias are moved to that centroid and summed.
 */
#include "engine/physics/MassProperties.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {

// Shapes without a formula here count as their bounding box. A capsule is a cylinder plus one
// sphere: radius 0.5 and half height 1 give about 1.571 + 0.524 = 2.094.
float volumeOf(const btCollisionShape* shape) {
    constexpr float kSphere = 4.18879f;  // 4π/3
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
            return 8.0f * h.x() * h.y() * h.z();
        }
        case SPHERE_SHAPE_PROXYTYPE: {
            float r = static_cast<const btSphereShape*>(shape)->getRadius();
            return kSphere * r * r * r;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            float r = c->getRadius();
            return 3.14159265f * r * r * 2.0f * c->getHalfHeight() + kSphere * r * r * r;
        }
        default: {
            btVector3 mn, mx;
            shape->getAabb(btTransform::getIdentity(), mn, mx);
            btVector3 d = mx - mn;
            return d.x() * d.y() * d.z();
        }
    }
}

}  // namespace

MassProperties MassProperties::Compute(float mass, const std::vector<Part>& parts) {
    MassProperties out;
    if (parts.empty()) {
        // With no shapes the body gets the inertia of a solid unit cube, mass / 6 on each axis.
        out.inertia = Vector3(1, 1, 1) * (mass / 6.0f);
        return out;
    }
    std::vector<float> volume(parts.size());
    float total = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The lower bound keeps total above zero, which is a divisor below.
        volume[i] = std::max(volumeOf(parts[i].shape), 1e-9f);
        total += volume[i];
        out.centroid += parts[i].position * volume[i];
    }
    out.centroid = out.centroid / total;
    double ixx = 0, iyy = 0, izz = 0;
    for (size_t i = 0; i < parts.size(); ++i) {
        float m = mass * volume[i] / total;
        btVector3 unit;
        parts[i].shape->calculateLocalInertia(1.0f, unit);
        btMatrix3x3 r(bullet::ToBt(parts[i].rotation));
        // Turns the part's diagonal inertia into the body's axes, R * I * R^T, for unit mass.
        btMatrix3x3 own = r.scaled(unit) * r.transpose();
        Vector3 d = parts[i].position - out.centroid;
        // Parallel axis theorem: two equal parts at x = -1 and x = 1 sharing mass 10 each add 5 *
        // 1 to iyy and izz, and nothing to ixx.
        ixx += m * (own[0][0] + d.y * d.y + d.z * d.z);
        iyy += m * (own[1][1] + d.x * d.x + d.z * d.z);
        izz += m * (own[2][2] + d.x * d.x + d.y * d.y);
    }
    // Only the diagonal is kept: the body's axes stay the object's.
    float floor = mass * 1e-6f;
    out.inertia = Vector3(std::max(static_cast<float>(ixx), floor), std::max(static_cast<float>(iyy), floor),
                          std::max(static_cast<float>(izz), floor));
    return out;
}

}  // namespace engine
