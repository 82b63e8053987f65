/*
 * Finds a pad's shape, sound and halo rings among its children and animates the rings' alpha for
 * the derived pads. Awake has to run before OnEnable, which subscribes to the shape that Awake
 * found; Start then collects and tints the rings. Illuminate throws the rings to the flash value
 * and Update eases them back to rest while the shape is visible. Derived triggers use carOf to
 * find the car and call Illuminate when the pad is used.
 */
#include "race/boosters/BoosterController.h"

#include <cmath>
#include <string>

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "race/vehicles/Car.h"

// Copies only the colour. The child references, the ring list and _listening start at their
// defaults, so a copy looks up its own children and makes its own subscription.
BoosterController::BoosterController(const BoosterController& other) : engine::Component(other), illumination(other.illumination) {}

void BoosterController::Awake() {
    _shape = engine::ChildLookup::Get<HaloShape>(*this, "Shape");
    _hitAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "HitSound");
}

void BoosterController::Start() {
    _haloMaterials.clear();
    for (int i = 1; i <= kHaloCount; ++i) {
        HaloMaterial* halo = engine::ChildLookup::Get<HaloMaterial>(*this, "Halo_" + std::to_string(i));
        if (halo != nullptr) halo->setColor(illumination);
        // A missing ring is kept as an empty entry, so index i still means "Halo_" i + 1; the
        // alpha methods skip it.
        _haloMaterials.emplace_back(halo);
    }
}

void BoosterController::OnEnable() {
    HaloShape* shape = _shape.get();
    // _listening keeps the handler from being added twice. Without a shape nothing is added, and
    // the next enabling tries again.
    if (shape == nullptr || _listening) return;
    shape->onBecameInvisibleEvent.Add(this, &BoosterController::onShapeInvisible);
    _listening = true;
}

void BoosterController::OnDisable() {
    if (HaloShape* shape = _shape.get(); shape != nullptr && _listening)
        shape->onBecameInvisibleEvent.Remove(this, &BoosterController::onShapeInvisible);
    _listening = false;
}

bool BoosterController::shapeVisible() const {
    const HaloShape* shape = _shape.get();
    return shape != nullptr && shape->isVisible();
}

float BoosterController::ringAlpha(int ring) const {
    // The list is empty until Start has run, so earlier calls read 0. Only the upper bound is
    // checked: ring must not be negative.
    if (ring >= static_cast<int>(_haloMaterials.size())) return 0.0f;
    const HaloMaterial* halo = _haloMaterials[static_cast<size_t>(ring)].get();
    return halo != nullptr ? halo->color().a : 0.0f;
}

void BoosterController::setRingAlpha(int ring, float alpha) {
    if (ring >= static_cast<int>(_haloMaterials.size())) return;
    HaloMaterial* halo = _haloMaterials[static_cast<size_t>(ring)].get();
    if (halo == nullptr) return;
    // Only the alpha is replaced; the tint set in Start stays.
    engine::Color c = halo->color();
    c.a = alpha;
    halo->setColor(c);
}

void BoosterController::onShapeInvisible() {
    // Snaps instead of easing: Update does nothing off screen, so a flash cut short would
    // otherwise still be there when the pad comes back into view.
    for (int i = 0; i < kHaloCount; ++i) setRingAlpha(i, restingAlpha(i));
}

void BoosterController::Update() {
    if (!shapeVisible()) return;
    // With a dt of 0.02, k is 0.03, so ring 0 goes from a flash of 0.25 to 0.2455 in one frame.
    const float k = engine::Time::deltaTime() * 1.5f;
    for (int i = 0; i < kHaloCount; ++i) setRingAlpha(i, engine::Mathf::Lerp(ringAlpha(i), restingAlpha(i), k));
}

void BoosterController::Illuminate() {
    if (shapeVisible())
        for (int i = 0; i < kHaloCount; ++i) setRingAlpha(i, kFlashAlpha);
    if (engine::AudioSource* s = _hitAudioSource.get()) s->Play();
}

void BoosterController::pulseIcon(const std::shared_ptr<engine::Material>& icon) const {
    // Maps the cosine to 0..1. The clock is the level time, so icons pulse in step with each
    // other.
    if (icon && shapeVisible()) icon->SetFloat("_Blend", std::cos(engine::Time::timeSinceLevelLoad() * 8.0f) * 0.5f + 0.5f);
}

std::shared_ptr<engine::Material> BoosterController::shapeMaterial() const {
    const HaloShape* shape = _shape.get();
    engine::Renderer* r = shape != nullptr ? shape->_renderer.get() : nullptr;
    // Falls back to a component lookup when the shape's own renderer reference is empty.
    if (r == nullptr && shape != nullptr) r = shape->GetComponent<engine::Renderer>();
    return r != nullptr ? r->material() : nullptr;
}

Car* BoosterController::carOf(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Car")) return nullptr;
    if (Car* car = other->GetComponent<Car>()) return car;
    engine::Rigidbody* body = other->attachedRigidbody();
    return body != nullptr ? body->GetComponent<Car>() : nullptr;
}

// Content never adds the base itself (its constructor is protected); the pads and caps take these over with
// base<BoosterController>().
static_assert(BoosterController::kHaloCount == 4, "the registration below names every halo ring");
ENGINE_REGISTER_COMPONENT_AS(BoosterController, "BoosterController") {
    type.child("Shape", "HaloShape")
        .optionalChild("HitSound", "AudioSource")
        .child("Halo_1", "HaloMaterial")
        .child("Halo_2", "HaloMaterial")
        .child("Halo_3", "HaloMaterial")
        .child("Halo_4", "HaloMaterial");
}
