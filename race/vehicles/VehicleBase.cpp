/*
 * Eases the recorded wheels towards their rest positions each frame, with a jitter that grows with
 * speed, and switches the body between two display states. setWheels must be given the wheels at
 * rest, because the positions it reads are the targets Update works towards. OnEnable looks up and
 * hides both decorations, which marketState and roadState then show along with their collider and
 * shadow settings.
 */
#include "race/vehicles/VehicleBase.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"

using engine::Vector3;

namespace {
void show(const engine::Ref<engine::Transform>& t, bool visible) {
    // A missing child is skipped, so either decoration may be absent.
    if (engine::Transform* x = t.get()) x->gameObject()->SetActive(visible);
}
}  // namespace

void VehicleBase::setSpeed(float value) {
    _speed = value;
    _noise = value * 0.005f;
}

void VehicleBase::setSaturation(float value) {
    _saturation = value;
    for (const auto& m : _materials)
        if (m) m->SetFloat("_Saturation", value);
}

void VehicleBase::setWheels(std::vector<engine::Transform*> wheels) {
    _wheels.clear();
    _wheelsPositions.clear();
    for (engine::Transform* w : wheels) {
        // Nulls are left out of both lists, so index i means the same wheel in each.
        if (w == nullptr) continue;
        _wheels.emplace_back(w);
        _wheelsPositions.push_back(w->localPosition());
    }
}

void VehicleBase::OnEnable() {
    stateMarket = engine::ChildLookup::Find(*this, "StateMarket");
    stateRoad = engine::ChildLookup::Find(*this, "StateRoad");
    show(stateMarket, false);
    show(stateRoad, false);
}

void VehicleBase::Update() {
    const float rate = engine::Time::deltaTime() * 6.0f;
    for (size_t i = 0; i < _wheels.size() && i < _wheelsPositions.size(); ++i) {
        engine::Transform* w = _wheels[i].get();
        if (w == nullptr) continue;
        // Without a speed the jitter is 0 and no random number is drawn: the wheels simply hold their place.
        const float jitter = _noise != 0.0f ? engine::Random::Range(-_noise, _noise) : 0.0f;
        // The target is built from the recorded rest, so jitter does not add up over frames. At
        // speed 10 it stays within 0.05 of rest, and in a 0.02 s frame the wheel covers 12% of the
        // gap.
        w->SetLocalPosition(Vector3::Lerp(w->localPosition(), _wheelsPositions[i] + Vector3::up * jitter, rate));
    }
}

// Only stores the angle and the eased direction and moves no transform; speed 2 over 0.1 s adds 10
// degrees.
void VehicleBase::updateWheels(const Vector3&, const Vector3& acceleration) {
    const float dt = engine::Time::deltaTime();
    _wheelRotation += _speed * 50.0f * dt;
    _wheelDirection = Vector3::Lerp(_wheelDirection, acceleration, dt * 6.0f);
}

void VehicleBase::switchShadows(bool enabled) {
    for (engine::Renderer* r : gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
        r->SetCastShadows(enabled);
        r->SetReceiveShadows(enabled);
    }
}

void VehicleBase::enableColliders(bool enabled) {
    for (engine::Collider* c : gameObject()->GetComponentsInChildren<engine::Collider>(true)) c->SetEnabled(enabled);
}

void VehicleBase::marketState(bool shadowEnabled) {
    enableColliders(false);
    show(stateMarket, true);
    switchShadows(shadowEnabled);
}

void VehicleBase::roadState() {
    enableColliders(true);
    show(stateRoad, true);
    transform()->SetLocalPositionAndRotation(Vector3(0.0f, clearence, 0.0f), engine::Quaternion::identity);
    transform()->SetLocalScale(Vector3::one);
    switchShadows(true);
}

ENGINE_REGISTER_COMPONENT(VehicleBase) {
    type.field("clearence", &VehicleBase::clearence).optionalChild("StateMarket").optionalChild("StateRoad");
}
