/*
 * Wraps the user's car in a flickering halo for a fixed time and gives the booster slot back at
 * the end. activate() attaches the shield to the car, resets the look and starts the timer;
 * Update() passes the halo's state to animateHalo(), which keeps none itself and works on what the
 * caller hands in.
 */
#include "race/boosters/ShieldAction.h"

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

void ShieldAction::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    _haloMaterial = _bodyTransform ? _bodyTransform->GetComponent<HaloMaterial>() : nullptr;
    _activateAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ActivateSound");
}

void ShieldAction::activate(Car* user, engine::Transform* /*parent*/) {
    BoosterAction::activate(user, user != nullptr ? user->transform() : nullptr);
    // Starts with zero alpha, so the halo fades in from nothing.
    _haloColor = engine::Color(illumination.r, illumination.g, illumination.b, 0.0f);
    if (HaloMaterial* halo = _haloMaterial.get()) halo->setColor(_haloColor);
    if (engine::AudioSource* s = _activateAudioSource.get()) s->Play();
    // An old value here could already lie past the fade time and keep the halo dark.
    _lifeTime = 0.0f;
    Invoke("disposeInvoker", kLifeTime);
}

void ShieldAction::Update() {
    if (_isActivated)
        animateHalo(_haloMaterial.get(), _bodyTransform.get(), illumination, _haloColor, _lifeTime, 0.375f,
                    GlobalSettings::BOOSTER_SHIELD_ACTION);
}

void ShieldAction::animateHalo(HaloMaterial* halo, engine::Transform* body, const engine::Color& illumination,
                               engine::Color& haloColor, float& lifeTime, float flicker, float fadeAt) {
    const float dt = engine::Time::deltaTime();
    lifeTime += dt;
    // With a flicker of 0.375 the target alpha jumps between 0.075 and 0.45; from fadeAt on it is
    // 0.
    const float alpha = lifeTime < fadeAt ? engine::Random::value() * flicker + 0.075f : 0.0f;
    // Following only part of the way smooths the random jumps: 8 percent of the gap in a frame of
    // 0.02 s.
    haloColor = engine::Color::Lerp(haloColor, engine::Color(illumination.r, illumination.g, illumination.b, alpha), dt * 4.0f);
    if (halo != nullptr) halo->setColor(haloColor);
    if (body != nullptr) {
        body->SetLocalRotation(engine::Quaternion::Slerp(body->localRotation(), engine::Random::rotation(), dt * 4.0f));
        // Each axis aims for a scale between 0.6 and 1.4.
        body->SetLocalScale(Vector3::Lerp(body->localScale(), Vector3::one + engine::Random::onUnitSphere() * 0.4f, dt * 4.0f));
    }
}

void ShieldAction::disposeInvoker() {
    Car* user = _car.get();
    // The slot is cleared only if it still holds this shield, so a booster picked up since is not
    // lost.
    if (user != nullptr && user->actionBooster() == this) user->RemoveActionBooster();
    BoosterAction::disposeInvoker();
}

ENGINE_REGISTER_COMPONENT(ShieldAction) {
    type.field("illumination", &ShieldAction::illumination)
        .child("Body", "HaloMaterial")
        .child("ActivateSound", "AudioSource");
}
