#include "race/vehicles/DestroybleCarElement.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"

void DestroybleCarElement::Coll(const engine::Collision& collision) {
    // The collision is this object's own, so each of its contacts is one of this collider's.
    for (const engine::ContactPoint& contact : collision.contacts) {
        const engine::Vector3 along = engine::Vector3::Project(collision.relativeVelocity, contact.normal);
        if (along.magnitude() > destroyPower) {
            gameObject()->SetActive(false);
            return;
        }
    }
}

ENGINE_REGISTER_COMPONENT(DestroybleCarElement) { type.field("destroyPower", &DestroybleCarElement::destroyPower); }
