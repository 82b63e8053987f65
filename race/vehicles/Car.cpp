/*
 * Binds a car to its body, skid emitters and rigidbody, and keeps the state that steers it: move
 * vector, slow-down, nitro, road surface and booster slot. Input and AI write the move vector
 * through setters that scale it by _slowDown, which SlowDown drops to 0 and Update restores over
 * time. Changes are announced through events, some of them before the matching field is set. Init
 * does the binding and ends with nitro off.
 */
#include "race/vehicles/Car.h"

#include "data/GlobalSettings.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "framework/pool/ObjectPool.h"
#include "race/ai/AI.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/flow/Racer.h"
#include "race/vehicles/DestructibleVehicle.h"
#include "race/vehicles/Skidmarks.h"
#include "track/RoadSurface.h"


using engine::Vector3;

namespace {
constexpr float kSmoothRate = 12.0f;
}  // namespace

// Built on the first call, so code that fills it during static initialisation does not depend on
// the order of source files.
CarActionBooster::Factory& CarActionBooster::factory() {
    static Factory f;
    return f;
}

// A distance of -1 marks that the ground probe has hit nothing yet.
Car::Car() { hit.distance = -1.0f; }

// A copy keeps the tuning, never another car's links or race state.
Car::Car(const Car& other)
    : RaceManagerCar(other),
      carslot(other.carslot),
      _helpMeTime(other._helpMeTime),
      robustness(other.robustness),
      acceleration(other.acceleration),
      torqueAcceleration(other.torqueAcceleration),
      traction(other.traction),
      skidTraction(other.skidTraction),
      maxSpeed(other.maxSpeed),
      suspensionDist(other.suspensionDist),
      blank(other.blank),
      curSkidmarkColor(other.curSkidmarkColor),
      surface(other.surface),
      curSurfaceTraction(other.curSurfaceTraction),
      calcSurfaceViscosity(other.calcSurfaceViscosity),
      curSkidmarksMinVelocity(other.curSkidmarksMinVelocity) {
    hit.distance = -1.0f;
}

void Car::Awake() {
    ObstacleRigid::Awake();
    _transform = transform();
    _lastTransformPosition = transform()->position();
}

void Car::Init() {
    _transform = transform();
    _lastTransformPosition = transform()->position();

    // Emptied first, so that a repeated Init does not list the emitters twice.
    skidmarksTransform.clear();
    _skidmarkTransform = engine::ChildLookup::Find(*this, "SkidmarksTransform");
    if (engine::Transform* marks = _skidmarkTransform.get()) {
        for (int i = 0; i < marks->childCount(); ++i) skidmarksTransform.emplace_back(marks->GetChild(i));
        _lastSkidMarkPosition = marks->position();
    }
    // Runs parallel to skidmarksTransform, with one entry per emitter, and must be resized
    // together with it.
    lsm.assign(skidmarksTransform.size(), -1);
    engine::GameObject* marksObject = engine::ChildLookup::SceneObject(*this, "Skidmarks");
    _globalSkidmarks = marksObject != nullptr ? marksObject->GetComponent<Skidmarks>() : nullptr;

    destructibleVehicle = engine::ChildLookup::Get<DestructibleVehicle>(*this, "Body");

    if (engine::Rigidbody* rb = _rigidbody.get()) {
        // Needs the body lookup above; without a body the rigidbody keeps its own mass.
        if (DestructibleVehicle* dv = destructibleVehicle.get()) rb->SetMass(dv->weight());
        rb->SetCenterOfMass(Vector3(0.0f, 0.3f, 0.0f));
        rb->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        rb->SetSleepAllowed(false);
    }
    // Also tells the nitro listeners to start in the off state.
    NitroEnd();
}

// While control is off the call is ignored and the old vector stays.
void Car::SetMoveVector(const Vector3& vec) {
    if (_isEnableControl) _moveVector = vec * _slowDown;
}

void Car::SetMoveVectorSmooth(const Vector3& vec) {
    // Moves part of the way each frame: at 0.02 s the step is 0.02 × 12 = 0.24 of the remaining
    // gap.
    if (_isEnableControl) _moveVector = Vector3::Lerp(_moveVector, vec * _slowDown, engine::Time::deltaTime() * kSmoothRate);
}

// Only the throttle is cleared; the last heading stays, and both setters refuse new input from
// here on.
void Car::DisableControl() {
    _isEnableControl = false;
    _moveVector.y = 0.0f;
}

// Listeners run before isNitro changes, so they must use the event's argument. Starting again
// during nitro sets the delay back to its full length.
void Car::NitroStart() {
    OnNitro(true);
    isNitro = true;
    _delayNitro = GlobalSettings::CAR_NITRO_TIME;
}

void Car::NitroEnd() {
    OnNitro(false);
    isNitro = false;
}

bool Car::shieldActive() const {
    const CarActionBooster* action = _boosterAction.get();
    return action != nullptr && action->isShield() && action->isActivated();
}

// An active shield blocks the whole effect, including the end of nitro and the event.
void Car::SlowDown() {
    if (shieldActive()) return;
    NitroEnd();
    _slowDown = 0.0f;
    OnSlowDown();
}

void Car::SetSurface(const std::shared_ptr<velmora::RoadSurface>& surf) {
    if (!surf || surf == surface) return;
    // Must run before surface is replaced, as it needs both viscosities. Going from viscosity 2 to
    // 4 gives a rate of 4 × 4 / 2 = 8. The first surface leaves the rate as it was.
    if (surface) calcSurfaceViscosity = surf->viscosity * surf->viscosity / surface->viscosity;
    surface = surf;
}

// The event fires even when the surface is the current one and SetSurface does nothing.
void Car::Oil(const std::shared_ptr<velmora::RoadSurface>& surf) {
    SetSurface(surf);
    OnOil();
}

// Amounts to speed divided by top speed: 75 of 100 gives 1 - 25 / 100 = 0.75.
float Car::GetSpeed01() const {
    return engine::Mathf::Clamp(1.0f - (_curMaxSpeed - _curSpeedClamped) / _curMaxSpeed, 0.0f, 1.0f);
}

AI* Car::GetAI() {
    if (!_ai) _ai = GetComponent<AI>();
    return static_cast<AI*>(_ai.get());
}

// An accepted call also books the kind for one second of race time. Taken at 10.0, it is refused
// up to and including 11.0; a refused call does not extend the wait.
bool Car::isBoosterAvailable(const std::string& title) {
    const float t = racer ? racer->allRaceTime : 0.0f;
    auto it = boosters.find(title);
    if (it != boosters.end() && !(it->second < t)) return false;
    boosters[title] = t + 1.0f;
    return true;
}

void Car::AddActionBooster(const std::string& name) {
    auto* action = cobrill::ObjectPool::getInstance<CarActionBooster>(name, false);
    // An unknown name leaves the slot and its current action untouched.
    if (action == nullptr) {
        engine::Log::Error("Booster '" + name + "' has no action.");
        return;
    }
    _boosterAction = action;
    const auto& f = CarActionBooster::factory();
    action->setCount(f.getBoosterQuantity ? f.getBoosterQuantity(name) : 1);
    // The racer's own driver comes first, then one on this object; with neither, the car is
    // treated as not being the player's.
    RaceManagerDriver* driver = racer && racer->ai ? racer->ai.get() : GetComponent<RaceManagerDriver>();
    const bool isPlayer = driver != nullptr && driver->isPlayer;
    if (!isPlayer && f.addAIBehaviour) _aiBehaviour = f.addAIBehaviour(*this, name);
    OnBoosterAction(action, false);
    OnAddBooster(true);
}

// Uses up one charge. A count of 3 becomes 2 and the action stays in the slot; at 1 the slot is
// emptied and listeners get null.
void Car::RemoveActionBooster() {
    CarActionBooster* action = _boosterAction.get();
    if (action != nullptr && action->count() > 1) {
        action->setCount(action->count() - 1);
        OnBoosterAction(action, true);
        return;
    }
    _boosterAction = nullptr;
    OnBoosterAction(nullptr, false);
}

void Car::ActivateActionBooster() {
    CarActionBooster* action = _boosterAction.get();
    if (action == nullptr || isDestroyed || action->isActivated()) return;
    // The AI behaviour is dropped only with the last charge, so that an AI car with charges left
    // keeps it for the next use.
    if (action->count() == 1 && _aiBehaviour) {
        const auto& f = CarActionBooster::factory();
        if (f.deactivateAIBehaviour) f.deactivateAIBehaviour(_aiBehaviour.get());
        _aiBehaviour = nullptr;
    }
    action->activate(this, nullptr);
}

void Car::Update() {
    if (isDestroyed) return;
    const float dt = engine::Time::deltaTime();
    // Grip eases towards the surface instead of jumping: at 0.02 s and a rate of 8, it covers 0.16
    // of the gap.
    if (surface) curSurfaceTraction = engine::Mathf::Lerp(curSurfaceTraction, surface->traction, dt * calcSurfaceViscosity);
    CheckGround();
    // Wins back the strength lost in SlowDown, up to 1. Move vectors already stored are not
    // rescaled; the next setter call picks up the new factor.
    _slowDown = engine::Mathf::Clamp01(_slowDown + dt * GlobalSettings::CAR_SPEED_REGENERATION_SPEED);
}

void Car::OnAirHandler(bool onGround, float deltaTime) {
    if (!onGround) OnAir(deltaTime);
}

// The flag records the subscription, but neither this method nor its counterpart tests it, so that
// check is left to the caller.
void Car::AttachAirHandler() {
    OnGround.Add(this, &Car::OnAirHandler);
    _airHandlerAttached = true;
}

void Car::DetachAirHandler() {
    OnGround.Remove(this, &Car::OnAirHandler);
    _airHandlerAttached = false;
}

ENGINE_REGISTER_COMPONENT(Car) {
    // The child and scene object names declared here must match the ones Init looks up.
    type.base<ObstacleRigid>()
        .field("_helpMeTime", &Car::_helpMeTime)
        .field("robustness", &Car::robustness)
        .field("acceleration", &Car::acceleration)
        .field("torqueAcceleration", &Car::torqueAcceleration)
        .field("traction", &Car::traction)
        .field("skidTraction", &Car::skidTraction)
        .field("maxSpeed", &Car::maxSpeed)
        .field("suspensionDist", &Car::suspensionDist)
        .field("blank", &Car::blank)
        .field("curSkidmarkColor", &Car::curSkidmarkColor)
        .field("calcSurfaceViscosity", &Car::calcSurfaceViscosity)
        .field("curSkidmarksMinVelocity", &Car::curSkidmarksMinVelocity)
        .child("Body", "DestructibleVehicle")
        // Without them a car lays no skid marks, as the game's rules allow; the shipped cars and races have them.
        .expectedChild("SkidmarksTransform")
        .expectedSceneObject("Skidmarks");
}
