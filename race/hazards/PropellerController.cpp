/*
 * Pushes cars by adding a force component when they enter the trigger and destroying it when they
 * leave. No list of cars is kept: the component on the car is the record that it is being pushed.
 */
#include "race/hazards/PropellerController.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ConstantForce.h"

void PropellerController::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Car")) return;
    engine::GameObject* car = other->gameObject();
    // A car already pushed by another zone keeps that push alone.
    if (car->GetComponent<engine::ConstantForce>() != nullptr) return;
    // The direction is worked out once, on entry, so a later turn of the propeller does not
    // redirect this push.
    car->AddComponent<engine::ConstantForce>()->force = -transform()->forward() * _force;
}

void PropellerController::OnTriggerExit(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Car")) return;
    if (auto* push = other->gameObject()->GetComponent<engine::ConstantForce>()) engine::Object::Destroy(push);
}

ENGINE_REGISTER_COMPONENT(PropellerController) { type.field("_force", &PropellerController::_force); }
