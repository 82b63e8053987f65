/*
 * Puts a halo on the user's car for a fixed time and, on discharge, pushes the rigid obstacle it
 * is given and also hits and slows it if it is a car. The spark effect is a child that discharge
 * detaches and leaves at the hit point, and recallDischarge fetches it back. The timer started in
 * activate and an early dispose both end in disposeInvoker, which frees the car's slot and returns
 * the object to the pool.
 */
#include "race/boosters/ElectricRayAction.h"

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "race/boosters/ShieldAction.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

void ElectricRayAction::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    _haloMaterial = _bodyTransform ? _bodyTransform->GetComponent<HaloMaterial>() : nullptr;
    _dischargeTransform = engine::ChildLookup::Find(*this, "DischargeParticles");
    _dischargeParticles = _dischargeTransform ? _dischargeTransform->GetComponent<engine::ParticleSystem>() : nullptr;
    _activateAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ActivateSound");
    _dischargeAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "DischargeSound");
}

void ElectricRayAction::activate(Car* user, engine::Transform* /*parent*/) {
    // The effect may still be detached from an earlier use; if it is already a child, nothing
    // happens.
    recallDischarge();
    // Rides on the user's car whatever parent was passed in.
    BoosterAction::activate(user, user != nullptr ? user->transform() : nullptr);
    // Zero alpha makes each use start with an invisible halo, whatever colour the last one left.
    _haloColor = engine::Color(illumination.r, illumination.g, illumination.b, 0.0f);
    if (HaloMaterial* halo = _haloMaterial.get()) halo->setColor(_haloColor);
    if (engine::AudioSource* s = _activateAudioSource.get()) s->Play();
    _lifeTime = 0.0f;
    Invoke("disposeInvoker", kLifeTime);
}

void ElectricRayAction::Update() {
    if (_isActivated)
        ShieldAction::animateHalo(_haloMaterial.get(), _bodyTransform.get(), illumination, _haloColor, _lifeTime, 0.45f,
                                  GlobalSettings::BOOSTER_ELECTRIC_RAY_ACTION);
}

void ElectricRayAction::discharge(Obstacle* obstacle, const Vector3& point, const Vector3& direction) {
    auto* rigid = dynamic_cast<ObstacleRigid*>(obstacle);
    // Also covers a null obstacle; in both cases there is no push, effect or sound.
    if (rigid == nullptr) return;
    if (engine::Rigidbody* rb = rigid->_rigidbody.get()) rb->AddForce(GlobalSettings::BOOSTER_FORCE * 0.5f, engine::ForceMode::Impulse);
    if (auto* target = dynamic_cast<Car*>(rigid)) {
        // Normalizing first makes the hit vector 3.75 long for any non-zero direction.
        target->Hit(point, direction.normalized() * 25.0f * 0.15f);
        target->SlowDown();
    }
    if (engine::Transform* effect = _dischargeTransform.get()) {
        // Detached so that the sparks stay at the hit point instead of moving on with the car.
        effect->SetParent(nullptr, true);
        effect->SetPosition(point);
        effect->LookAt(rigid->transform()->position());
    }
    if (engine::ParticleSystem* p = _dischargeParticles.get()) p->Play();
    if (engine::AudioSource* s = _dischargeAudioSource.get()) s->Play();
}

void ElectricRayAction::dispose() {
    // A timer left running would fire later, perhaps when this copy has already been taken from
    // the pool again.
    CancelInvoke("disposeInvoker");
    disposeInvoker();
}

void ElectricRayAction::disposeInvoker() {
    Car* user = _car.get();
    // The slot is cleared only while it still holds this booster, so another one put there since
    // is not lost.
    if (user != nullptr && user->actionBooster() == this) user->RemoveActionBooster();
    // Done before the return to the pool, so the effect goes back together with its booster.
    recallDischarge();
    BoosterAction::disposeInvoker();
}

void ElectricRayAction::recallDischarge() {
    engine::Transform* effect = _dischargeTransform.get();
    if (effect == nullptr || effect->parent() == transform()) return;
    effect->SetParent(transform(), false);
    // Clears the offset and rotation that discharge gave the effect, which would otherwise remain
    // as local values.
    effect->SetLocalPosition(Vector3::zero);
    effect->SetLocalRotation(engine::Quaternion::identity);
}

ENGINE_REGISTER_COMPONENT(ElectricRayAction) {
    type.field("illumination", &ElectricRayAction::illumination)
        .child("Body", "HaloMaterial")
        .child("DischargeParticles", "ParticleSystem")
        .child("ActivateSound", "AudioSource")
        .child("DischargeSound", "AudioSource");
}
