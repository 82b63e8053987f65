/*
 * Fires one pulse at the user's position, then grows a particle ring around the moving car until
 * the object goes back to the pool. activate stores the user through the base, moves the object
 * there and calls detonate, which applies every effect at once; Update only animates. The car's
 * slot is freed right away, while the object stays for the two seconds of its disposal timer.
 */
#include "race/boosters/EMPAction.h"

#include <cmath>

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "race/boosters/MineAction.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

void EMPAction::Awake() {
    _activateParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "ActivateParticles");
    _activateParticlesShape = _activateParticles;
    _activateAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ActivateSound");
}

void EMPAction::activate(Car* user, engine::Transform* /*parent*/) {
    // The given parent is ignored: the object sits at the scene root and Update copies the car's
    // position, so it does not turn with the car.
    BoosterAction::activate(user, nullptr);
    // Has to come before detonate, which measures distances from this position.
    if (user != nullptr) transform()->SetPosition(user->transform()->position());
    detonate();
    if (user != nullptr) user->RemoveActionBooster();
}

void EMPAction::detonate() {
    const Vector3 centre = transform()->position();
    Car* user = _car.get();
    if (const ObstacleList* list = neighbours()) {
        // Handlers may change the list (a mine returning to the pool), so walk a copy.
        const ObstacleList entries = *list;
        for (const auto& entry : entries) {
            Obstacle* o = entry.get();
            // An obstacle exactly at the limit is out of range.
            if (o == nullptr || !(Vector3::Distance(o->transform()->position(), centre) < GlobalSettings::BOOSTER_EMP_DISTANCE)) continue;
            // Obstacles that are not rigid matter only if they carry a mine; rigid ones only if
            // they are cars other than the user's.
            if (dynamic_cast<ObstacleRigid*>(o) == nullptr) {
                if (auto* mine = o->GetComponent<MineAction>()) mine->detonate();
            } else if (auto* car = dynamic_cast<Car*>(o); car != nullptr && car != user) {
                car->SlowDown();
            }
        }
    }
    // A reused object may still have the full radius of its last pulse.
    if (engine::ParticleSystem* shape = _activateParticlesShape.get()) shape->shapeRadius = 1.0f;
    _lerp = 0.0f;
    if (engine::ParticleSystem* p = _activateParticles.get()) p->Play();
    if (engine::AudioSource* s = _activateAudioSource.get()) s->Play();
    Invoke("disposeInvoker", 2.0f);
}

void EMPAction::Update() {
    engine::ParticleSystem* p = _activateParticles.get();
    if (p == nullptr || !p->isPlaying()) return;
    _lerp = engine::Mathf::Clamp01(_lerp + engine::Time::deltaTime() * 0.75f);
    // Grows from 1 to 11, fast at first: at a _lerp of 0.5 the radius is already 10.375. The
    // growth ends after about 1.33 s, before the disposal.
    if (engine::ParticleSystem* shape = _activateParticlesShape.get())
        shape->shapeRadius = 11.0f - 10.0f * std::pow(1.0f - _lerp, 4.0f);
    if (Car* user = _car.get()) transform()->SetPosition(user->transform()->position());
}

ENGINE_REGISTER_COMPONENT(EMPAction) {
    type.child("ActivateParticles", "ParticleSystem").child("ActivateSound", "AudioSource");
}
