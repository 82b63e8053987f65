/*
 * Takes a cap from idle bobbing through a single pickup to its exit animation. The trigger lets
 * only the player's car through, flashes the halo and calls Collect, which sets _isCollected and
 * reports the cap through OnCollectItem. From then on Update leaves the base shimmer and instead
 * fades the rings and lifts the cap until _collectTime reaches 1. The animation waits while the
 * shape is off screen.
 */
#include "race/boosters/CollectableCapController.h"

#include <cmath>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

// _isCollected, the collider and the materials are left out, so a copy starts uncollected and
// fetches its own in Awake.
CollectableCapController::CollectableCapController(const CollectableCapController& other)
    : RaceManagerCap(other), _capTransform(other._capTransform), _collectTime(other._collectTime), _animPhase(other._animPhase) {}

void CollectableCapController::Awake() {
    BoosterController::Awake();
    if (!_capTransform) _capTransform = engine::ChildLookup::Find(*this, "Cap");
    _collider = GetComponent<engine::Collider>();
    _iconMaterial = shapeMaterial();
    engine::Transform* cap = _capTransform.get();
    // The glow material comes from the cap's first child, not from the cap itself. Without it the
    // cap still rises, only without the glow.
    if (cap != nullptr && cap->childCount() > 0)
        if (auto* r = cap->GetChild(0)->GetComponent<engine::Renderer>()) _capMaterial = r->material();
}

void CollectableCapController::OnTriggerEnter(engine::Collider* other) {
    Car* car = carOf(other);
    if (car == nullptr || _isCollected) return;
    // The driver reached through the car's racer goes first; the component on the car is the
    // fallback.
    RaceManagerDriver* driver = car->racer && car->racer->ai ? car->racer->ai.get() : car->GetComponent<RaceManagerDriver>();
    if (driver == nullptr || !driver->isPlayer) return;
    Illuminate();
    Collect();
}

void CollectableCapController::Collect() {
    // Repeats the trigger's check because Collect is public and can be called directly.
    if (_isCollected) return;
    if (engine::Collider* c = _collider.get()) c->SetEnabled(false);
    // Set before OnCollectItem, so a handler that calls Collect again finds the cap already taken.
    _isCollected = true;
    OnCollectItem(this);
    if (engine::AudioSource* s = _hitAudioSource.get()) s->Play();
    if (_iconMaterial) _iconMaterial->SetFloat("_Blend", 0.5f);
}

void CollectableCapController::Update() {
    const float dt = engine::Time::deltaTime();
    const float time = engine::Time::timeSinceLevelLoad();
    engine::Transform* cap = _capTransform.get();
    if (!_isCollected) {
        BoosterController::Update();
        pulseIcon(_iconMaterial);
        if (cap != nullptr && shapeVisible()) {
            Vector3 p = cap->localPosition();
            // The height swings between 1.55 and 1.95; _animPhase shifts caps against each other.
            p.y = std::sin(time * 4.0f + _animPhase) * 0.2f + 1.75f;
            cap->SetLocalPosition(p);
            cap->SetLocalRotation(engine::Quaternion::AngleAxis((time + _animPhase) * 128.0f, Vector3::up));
        }
        return;
    }
    if (!shapeVisible()) return;
    // The base Update is not called here because it would pull the rings back to their resting
    // alpha instead of 0.
    for (int i = 0; i < kHaloCount; ++i) setRingAlpha(i, engine::Mathf::Lerp(ringAlpha(i), 0.0f, dt * 1.5f));
    // From the default 0.55 the remaining 0.45 takes 0.36 s of visible time.
    _collectTime = engine::Mathf::Clamp01(_collectTime + dt * 1.25f);
    if (cap == nullptr) return;
    if (_collectTime < 1.0f) {
        if (_capMaterial) _capMaterial->SetFloat("_EmissionPower", _capMaterial->GetFloat("_EmissionPower") + 0.2f);
        Vector3 p = cap->localPosition();
        p.y += _collectTime * 0.25f;
        cap->SetLocalPosition(p);
    } else {
        // Only the cap model is switched off; this component keeps fading the rings.
        cap->gameObject()->SetActive(false);
    }
    cap->SetLocalRotation(engine::Quaternion::AngleAxis((time + _animPhase) * 128.0f, Vector3::up));
}

ENGINE_REGISTER_COMPONENT(CollectableCapController) {
    type.base<BoosterController>()
        .child("Cap")
        .field("illumination", &CollectableCapController::illumination)
        .field("_capTransform", &CollectableCapController::_capTransform)
        .field("_collectTime", &CollectableCapController::_collectTime)
        .field("AnimPhase", &CollectableCapController::SetAnimPhase);
}
