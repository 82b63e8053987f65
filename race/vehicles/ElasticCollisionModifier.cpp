/*
 * Makes a car's body squash and wobble after a collision. The collision callback only sets the
 * spring velocity and adds an upward impulse; Update then advances the spring once per frame and
 * writes the body's scale.
 */
#include "race/vehicles/ElasticCollisionModifier.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ForceMode.h"

void ElasticCollisionModifier::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    _rigidbody = GetComponent<engine::Rigidbody>();
}

void ElasticCollisionModifier::OnCollisionEnter(const engine::Collision&) {
    py = kHitSpring;
    if (auto* rb = _rigidbody.get()) rb->AddForce(engine::Vector3(0.0f, kHopImpulse, 0.0f), engine::ForceMode::Impulse);
}

void ElasticCollisionModifier::Update() {
    engine::Transform* body = _bodyTransform.get();
    if (body == nullptr) return;
    const engine::Vector3 s = body->localScale();
    // From rest at scale 1, a hit gives py = -0.075 * 0.8 = -0.06, so y becomes 0.94 while x and z
    // become 1.06.
    py = py * elasticity + (desireScale - s.y) * strength;
    body->SetLocalScale(engine::Vector3(s.x - py, s.y + py, s.z - py));
}

ENGINE_REGISTER_COMPONENT(ElasticCollisionModifier) {
    type.field("elasticity", &ElasticCollisionModifier::elasticity)
        .field("strength", &ElasticCollisionModifier::strength)
        .field("desireScale", &ElasticCollisionModifier::desireScale)
        .child("Body");
}
