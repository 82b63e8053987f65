/*
 * Hands the slick's surface to a car that enters the trigger and plays a splash. Awake builds the
 * surface from the authored values unless one is already set, and cars then receive that same
 * shared object.
 */
#include "race/vehicles/Oil.h"

#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "race/vehicles/Car.h"
#include "track/RoadSurface.h"

void Oil::Awake() {
    if (!surface) surface = std::make_shared<velmora::RoadSurface>(_surfaceValues);
    _splashParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "SplashParticles");
}

void Oil::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr || !other->CompareTag("Car")) return;
    Car* car = other->GetComponent<Car>();
    // The tagged collider may sit on a different object than the Car, so its rigidbody's object is
    // tried next.
    if (car == nullptr && other->attachedRigidbody() != nullptr) car = other->attachedRigidbody()->GetComponent<Car>();
    if (car == nullptr) return;
    car->Oil(surface);
    if (engine::ParticleSystem* p = _splashParticles.get()) {
        p->Stop();
        p->Play();
    }
}

ENGINE_REGISTER_COMPONENT(Oil) {
    type.base<Obstacle>().field("surface", &Oil::_surfaceValues).child("SplashParticles", "ParticleSystem");
}
