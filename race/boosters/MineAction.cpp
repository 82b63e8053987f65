/*
 * Runs a mine through its states: thrown or placed, armed, possibly stuck to a car, exploded, and
 * reset for reuse. Named timers drive the steps, while collisions come in through
 * OnTriggerEnter(), which either explodes the mine or attaches it. The armed state is the
 * rigidbody's kinematic flag, whereas _targetCar and _isDetonated close the mine to further
 * contacts. Damage is done by blast() and the explosion by detonate(), so the mine can also go off
 * harmlessly. OnDisable() must undo all of this, or a reused mine would start armed or spent.
 */
#include "race/boosters/MineAction.h"

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "race/boosters/BombAction.h"
#include "race/boosters/ShooterScore.h"
#include "race/vehicles/Car.h"

using engine::Vector3;

namespace {
const engine::Color kRed(1.0f, 0.0f, 0.0f, 1.0f);
const engine::Color kGreen(0.0f, 1.0f, 0.0f, 1.0f);
}  // namespace

MineAction::MineAction() { registerMethods(); }

// Only the authored flag is copied; the object references keep their defaults until Awake() looks
// them up, and the timer methods are registered again for the copy.
MineAction::MineAction(const MineAction& other) : BoosterAction(other), isSecured(other.isSecured) { registerMethods(); }

void MineAction::registerMethods() {
    RegisterMethod<MineAction>("secureInvoker", &MineAction::secureInvoker);
    RegisterMethod<MineAction>("blinkInvoker", &MineAction::blinkInvoker);
    RegisterMethod<MineAction>("detonateInvoker", &MineAction::detonateInvoker);
}

void MineAction::Awake() {
    _bodyTransform = engine::ChildLookup::Find(*this, "Body");
    _rigidbody = GetComponent<engine::Rigidbody>();
    if (auto* r = engine::ChildLookup::Get<engine::Renderer>(*this, "Body/Cap")) _capMaterial = r->material();
    _explosionParticles = engine::ChildLookup::Get<engine::ParticleSystem>(*this, "ExplosionParticles");
    _explosionAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "ExplosionSound");
    _launchAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "LaunchSound");
    _secureAudioSource = engine::ChildLookup::Get<engine::AudioSource>(*this, "SecureSound");
}

void MineAction::Start() {
    // Skips the arming delay for a mine that was authored as armed.
    if (isSecured) secureInvoker();
}

bool MineAction::bodyShown() const {
    const engine::Transform* body = _bodyTransform.get();
    return body != nullptr && body->gameObject()->activeSelf();
}

bool MineAction::isArmed() const {
    const engine::Rigidbody* rb = _rigidbody.get();
    // secureInvoker() sets this flag and OnDisable() clears it. A stuck mine reads as armed too,
    // but OnTriggerEnter() turns away further contacts by _targetCar first.
    return rb != nullptr && rb->isKinematic();
}

void MineAction::activate(Car* user, engine::Transform* /*parent*/) {
    BoosterAction::activate(user, nullptr);
    if (engine::AudioSource* s = _launchAudioSource.get()) s->Play();
    // Without a user the mine is neither thrown nor set to arm itself.
    if (user == nullptr) return;
    BombAction::throwBehind(*this, *user, _rigidbody.get());
    secure();
    user->RemoveActionBooster();
}

void MineAction::secure() {
    if (!IsInvoking("secureInvoker")) Invoke("secureInvoker", kSecureDelay);
}

void MineAction::secureInvoker() {
    // Being kinematic stops the mine from being moved by forces and at the same time marks it as
    // armed.
    if (engine::Rigidbody* rb = _rigidbody.get()) rb->SetIsKinematic(true);
    InvokeRepeating("blinkInvoker", 0.0f, 0.5f);
    if (engine::AudioSource* s = _secureAudioSource.get()) s->Play();
}

void MineAction::blinkInvoker() {
    if (!_capMaterial) return;
    // A cap of any colour but red turns red, so the green left by OnDisable() makes the first
    // blink, at delay 0, a red one.
    _capMaterial->SetColor("_Color", _capMaterial->GetColor("_Color") == kRed ? kGreen : kRed);
}

void MineAction::blast(Car& car) {
    const Vector3 here = transform()->position();
    // Read before Hit(), which may change it, so that the score is given the car's state from
    // before this blast.
    const bool wasDestroyed = car.isDestroyed;
    if (engine::Rigidbody* rb = car._rigidbody.get()) rb->AddForce(GlobalSettings::BOOSTER_FORCE, engine::ForceMode::Impulse);
    car.Hit(here, (car.transform()->position() - here).normalized() * 25.0f);
    car.SlowDown();
    ShooterScore::hit(_car.get(), &car, wasDestroyed);
}

void MineAction::OnTriggerEnter(engine::Collider* other) {
    // Only a collider named "Trigger" counts, and its parent must carry the Car. A mine that
    // already has a carrier or has exploded ignores every contact, including further ones with its
    // carrier.
    if (other == nullptr || other->gameObject()->name() != "Trigger" || _targetCar || _isDetonated) return;
    engine::Transform* parent = other->transform()->parent();
    Car* car = parent != nullptr ? parent->GetComponent<Car>() : nullptr;
    if (car == nullptr) return;
    // Once armed, the mine makes no exception for the car that threw it.
    if (isArmed()) {
        if (!bodyShown()) return;
        engine::Log::Warning("Detonate on the driven car");
        blast(*car);
        detonate();
        return;
    }
    // The thrower is spared only until arming, as the mine starts out close to it.
    if (car == _car.get()) return;
    // The pending arming is dropped because it happens right here; left in place it would start
    // the blinking a second time.
    CancelInvoke("secureInvoker");
    secureInvoker();
    Invoke("detonateInvoker", kStuckDelay);
    _targetCar = car;
    engine::Log::Warning("Attach to the car: " + car->gameObject()->name());
    const Vector3 centre = car->transform()->position();
    const Vector3 side = (centre - transform()->position()).normalized();
    transform()->SetParent(car->transform(), true);
    // The distance is fixed wherever the contact was: with the car at the origin and the mine at z
    // = -3, side is (0, 0, 1) and the mine moves to z = -2.1, facing away from the car.
    transform()->SetPosition(centre - side * attachRadius);
    // With the mine exactly at the car's centre there is no direction to look along, so it keeps
    // its rotation.
    if (side.magnitude() > 0.0f) transform()->SetRotation(engine::Quaternion::LookRotation(side * -1.0f));
}

void MineAction::detonateInvoker() {
    Car* car = _targetCar.get();
    engine::Log::Warning("detonateInvoker");
    // If the carrier has vanished meanwhile, the mine still explodes, but damages nothing.
    if (car != nullptr) {
        engine::Log::Warning("Detonate on the attached car: " + car->gameObject()->name());
        blast(*car);
    }
    detonate();
}

void MineAction::detonate() {
    // The EMP and a car can both reach a mine in one step; a second explosion would pool it twice.
    if (_isDetonated) return;
    _isDetonated = true;
    // A stuck mine set off early must not blast its carrier when the old timer would have run out.
    CancelInvoke("detonateInvoker");
    CancelInvoke("secureInvoker");
    if (engine::Transform* body = _bodyTransform.get()) body->gameObject()->SetActive(false);
    if (engine::ParticleSystem* p = _explosionParticles.get()) p->Play();
    if (engine::AudioSource* s = _explosionAudioSource.get()) s->Play();
    if (engine::AudioSource* s = _secureAudioSource.get()) s->Stop();
    // The object stays active for 2 s with its body hidden, so that the particles and the sound
    // can play out.
    Invoke("disposeInvoker", 2.0f);
}

void MineAction::OnDisable() {
    CancelInvoke("blinkInvoker");
    CancelInvoke("secureInvoker");
    CancelInvoke("detonateInvoker");
    BoosterAction::OnDisable();
    if (_capMaterial) _capMaterial->SetColor("_Color", kGreen);
    if (engine::Transform* body = _bodyTransform.get()) body->gameObject()->SetActive(true);
    if (engine::Rigidbody* rb = _rigidbody.get()) {
        // Also disarms the mine, since isArmed() reads this flag; the velocities are cleared so
        // the next throw does not inherit motion.
        rb->SetIsKinematic(false);
        rb->SetVelocity(Vector3::zero);
        rb->SetAngularVelocity(Vector3::zero);
    }
    _targetCar = nullptr;
    _isDetonated = false;
}

ENGINE_REGISTER_COMPONENT(MineAction) {
    type.field("isSecured", &MineAction::isSecured)
        .child("Body")
        .child("Body/Cap", "Renderer")
        .child("ExplosionParticles", "ParticleSystem")
        .child("ExplosionSound", "AudioSource")
        .child("LaunchSound", "AudioSource")
        .child("SecureSound", "AudioSource");
}
