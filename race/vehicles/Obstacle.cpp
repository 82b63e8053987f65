/*
 * Reads an obstacle's position from its transform on each call and exposes its steering settings
 * as named fields.
 */
#include "race/vehicles/Obstacle.h"

#include "engine/content/ComponentRegistration.h"

engine::Vector3 Obstacle::GetPosition() const { return transform()->position(); }

ENGINE_REGISTER_COMPONENT(Obstacle) {
    type.field("active", &Obstacle::active).field("isPositive", &Obstacle::isPositive).field("radius", &Obstacle::radius);
}
