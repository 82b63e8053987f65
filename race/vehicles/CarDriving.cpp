// The car's per-step driving model and its ground probe.
#include "data/GlobalSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "framework/utils/VectorsUtils.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Skidmarks.h"
#include "track/RoadSurface.h"

using engine::ForceMode;
using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {
constexpr float kRad2Deg = 57.29578f;
// Clears bit 0 and leaves the other bits set, so the ground ray passes through layer 0.
constexpr int kEveryLayerButFirst = ~1;
}  // namespace

// The ray starts 0.2 above the origin, and the limit adds that 0.2 back: with a suspensionDist of
// 0.5 the car is grounded below a hit distance of 0.7. The result stays in `hit`, which Stabilize,
// LaySkidMarks and CarView read later.
void Car::CheckGround() {
    engine::Transform* t = transform();
    const Vector3 up = t->up();
    const bool anything = engine::Physics::Raycast(t->position() + up * 0.2f, -up, hit, 30.0f, kEveryLayerButFirst,
                                                   engine::QueryTriggerInteraction::Ignore);
    if (!anything) hit.distance = -1.0f;
    const float dt = engine::Time::deltaTime();
    // `anything` must be tested as well, since the -1 that marks a miss would pass the distance
    // test. The air handler changes only when the grounded state flips, while OnGround is called
    // on both branches.
    if (anything && hit.distance < suspensionDist + 0.2f) {
        if (!_onGround) DetachAirHandler();
        _onGround = true;
        OnGround(true, dt);
    } else {
        if (_onGround) AttachAirHandler();
        _onGround = false;
        OnGround(false, dt);
    }
}

// Turns the up axis ahead by the current spin, then applies a torque towards the ground normal, or
// world up in the air. With 6.6 and 12, a spin of 1 rad/s looks about 31.5 degrees ahead, which
// damps the swing. The caller must have checked the rigidbody.
void Car::Stabilize(float stabilityY, float stabilitySpeed) {
    engine::Rigidbody* rb = _rigidbody.get();
    const Vector3 w = rb->angularVelocity();
    const Vector3 p = Quaternion::AngleAxis(w.magnitude() * kRad2Deg * stabilityY / stabilitySpeed, w) * transform()->up();
    const Vector3 target = _onGround ? hit.normal : Vector3::up;
    rb->AddTorque(Vector3::Cross(p * (rb->mass() / 10.0f), target) * (stabilitySpeed * stabilitySpeed), ForceMode::Force);
}

void Car::FixedUpdate() {
    if (isDestroyed) return;
    engine::Rigidbody* rb = _rigidbody.get();
    if (rb == nullptr) return;
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform* t = transform();
    rb->WakeUp();
    const Vector3 position = t->position();
    // Old position minus new, so it points backwards while the car drives forwards;
    // CarView::UpdateWheels negates the heading to match.
    _dirVelFromUpdate = _lastTransformPosition - position;

    const Vector3 v = rb->velocity();
    const Vector3 forward = t->forward();
    // Grows with the square of the velocity: 10 straight ahead gives 1000, 20 gives 4000. Pure
    // sideways sliding gives 0 and reversing a negative value.
    _curSpeed = Vector3::Dot(forward, v) * v.magnitude() * 10.0f;
    _curSpeedClamped = Mathf::Clamp(_curSpeed, 0.0f, _curMaxSpeed);
    _forward = Vector3(forward.x, 0.0f, forward.z);
    _blank = Vector3::zero;
    blankDot = 0.0f;

    if (isNitro) {
        _delayNitro -= dt;
        if (_delayNitro <= 0.0f) {
            NitroEnd();
            // The rest of the step is skipped, including the update of _lastTransformPosition, so
            // the next step's difference spans both steps.
            return;
        }
        _nitroArrive = 1.0f;
        // Nitro may reach twice the current top speed and fades over the last 100: with a top of
        // 2000, a speed of 3950 leaves half the push.
        const float r = Mathf::Clamp(2.0f * _curMaxSpeed - _curSpeed, 0.0f, 2.0f * _curMaxSpeed);
        if (r < 100.0f) _nitroArrive = r / 100.0f;
    } else {
        _accelArrive = 1.0f;
        // Normal thrust fades over the last 500 below the top speed: 250 short of it gives 0.5.
        const float d = _curMaxSpeed - _curSpeedClamped;
        if (d < 500.0f) _accelArrive = d / 500.0f;
    }

    Steer(dt);
    if (_onGround) {
        DriveOnGround(dt);
    } else {
        Stabilize(10.0f, 15.0f);
        rb->SetAngularDrag(0.15f);
        EndSkidStrips();
    }

    const Vector3 up = t->up();
    // On level ground the two forces add up to -1 at any speed: with s at 0.5 they are -1.5 and
    // +0.5. On a slope the first follows the car's own up axis and presses it to the road.
    if (_onGround) {
        const float s = _curSpeedClamped / GlobalSettings::UPGRADE_MAX_SPEED;
        rb->AddForce(up * (-3.0f * s), ForceMode::Acceleration);
        rb->AddForce(Vector3::up * (3.0f * s - 1.0f), ForceMode::Acceleration);
    } else {
        rb->AddForce(Vector3::up * -30.0f, ForceMode::Acceleration);
    }

    // A dot below 0.45 means a tilt of more than about 63 degrees.
    if (Vector3::Dot(up, Vector3::up) < 0.45f && _isEnableControl) {
        Stabilize(15.0f, 30.0f);
        _helpMeTimer += dt;
        if (_helpMeTimer >= _helpMeTime) {
            DetachAirHandler();
            _onGround = false;
            if (OnHelpMe.HasListeners()) {
                OnHelpMe();
                // Starting below zero makes a repeated request wait twice as long: with a
                // _helpMeTime of 3, the first comes after 3 seconds and the next after 6 more.
                // Without listeners the timer keeps its value, so the request goes out once one is
                // added.
                _helpMeTimer = -_helpMeTime;
            }
        }
    } else {
        _helpMeTimer = 0.0f;
    }

    _distanceTraveled += Vector3::Distance(position, _lastTransformPosition);
    _lastTransformPosition = position;
}

void Car::Steer(float /*dt*/) {
    // The y of the move vector carries the throttle, so it is left out of the heading.
    _moveVectorForTorque = Vector3(_moveVector.x, 0.0f, _moveVector.z);
    if (!(_moveVector.magnitude() > 0.0f)) return;
    engine::Rigidbody* rb = _rigidbody.get();
    const Vector3 w = rb->angularVelocity();
    // Aim with the heading the car will have in a moment, so the torque eases off before it overshoots.
    const Vector3 h = Quaternion::AngleAxis(w.magnitude() * kRad2Deg * 200.0f / torqueAcceleration, w) * _forward;
    const float a = VectorsUtils::Angle180(h, _moveVectorForTorque, Vector3::up);
    const float k = torqueAcceleration / (_onGround ? 10.0f : 100.0f) * rb->mass();
    // Full torque beyond 5 degrees, proportional within: 20 degrees gives k, 3 degrees gives a
    // quarter of it. In the air k is a tenth of its ground value.
    _torque = Mathf::Abs(a) < 5.0f ? k * a / 12.0f : k * Mathf::Sign(a);
    // A turn about +y goes from forward to right, so a left turn is about -up.
    rb->AddTorque(-transform()->up() * _torque, ForceMode::Force);
}

void Car::DriveOnGround(float dt) {
    engine::Rigidbody* rb = _rigidbody.get();
    engine::Transform* t = transform();
    Stabilize(6.6f, 12.0f);
    // Mean of the car's grip share and the surface's: 0.8 and 0.6 give 0.7, which lowers a
    // maxSpeed of 2000 to 1400.
    const float g = (traction / GlobalSettings::UPGRADE_MAX_HANDLING + curSurfaceTraction) * 0.5f;
    _curMaxSpeed = Mathf::Clamp(maxSpeed * g, 0.0f, maxSpeed);
    rb->SetAngularDrag(0.15f);

    const Vector3 up = t->up();
    const Vector3 forward = t->forward();
    const Vector3 right = t->right();
    const float upright = Vector3::Dot(Vector3::up, up);
    const Vector3 u = forward * upright;
    const float throttle = _moveVector.y;
    // _lastVelocity, _fD and skidTraction still hold the previous grounded step's values here;
    // they are refreshed below.
    if (!isNitro) {
        if (_lastVelocity.sqrMagnitude() > 0.0f) {
            rb->AddForce(u * (throttle * Mathf::Clamp(acceleration * _accelArrive * g, 0.0f, acceleration)),
                         ForceMode::Acceleration);
        }
        // Slows the car as the throttle is released: nothing at 1, a deceleration equal to the
        // forward speed at 0.5, twice that at 0.
        rb->AddForce(u * (-_fD.z * (1.0f - throttle) * 2.0f), ForceMode::Acceleration);
    } else if (_lastVelocity.sqrMagnitude() > 0.0f) {
        const float push = Mathf::Clamp(acceleration * GlobalSettings::CAR_NITRO_POWER * _nitroArrive * g, 0.0f, acceleration * GlobalSettings::CAR_NITRO_POWER);
        // The push shrinks with the nitro time left, so half the time means half the push.
        rb->AddForce(forward * (push * _delayNitro / GlobalSettings::CAR_NITRO_TIME), ForceMode::Acceleration);
    }
    rb->AddForce(u * (-_fD.z * (1.0f - skidTraction) * 30.0f), ForceMode::Force);

    const Vector3 lv = t->InverseTransformDirection(rb->velocity());
    _blank = lv - _lastVelocity;
    // Small changes of forward speed are dropped, which keeps CarView's body pitch from trembling.
    if (Mathf::Abs(_blank.z) < 0.3f) _blank.z = 0.0f;
    _lastVelocity = lv;
    _fD = Vector3(-(traction * skidTraction * lv.x) * curSurfaceTraction / 10.0f * rb->mass(), 0.0f, lv.z);

    if (Mathf::Abs(lv.x) > Mathf::Abs(lv.z * curSkidmarksMinVelocity)) {
        // With a traction of 20, a sideways speed of 5 leaves 0.75 of the grip; 18 would leave 0.1
        // and is held at 0.25.
        skidTraction = Mathf::Clamp(Mathf::Abs(traction - Mathf::Abs(lv.x)) / traction, 0.25f, 1.0f);
        LaySkidMarks(dt);
    } else {
        skidTraction = 1.0f;
        EndSkidStrips();
    }

    rb->AddForce(right * (upright * _fD.x), ForceMode::Force);
    // Sideways travel in this step, positive to the left because the difference points backwards.
    // FixedUpdate zeroes it first, so it stays 0 in the air.
    blankDot = Vector3::Dot(right, _dirVelFromUpdate);
}

void Car::LaySkidMarks(float dt) {
    Skidmarks* marks = _globalSkidmarks.get();
    engine::Transform* origin = _skidmarkTransform.get();
    if (!surface || !(surface->skidmarksColor.a > 0.01f) || marks == nullptr || origin == nullptr) return;
    if (Vector3::Distance(origin->position(), _lastSkidMarkPosition) < GlobalSettings::SKIDMARKS_MIN_DISTANCE) return;
    const Vector3 v = _rigidbody->velocity();
    for (size_t i = 0; i < skidmarksTransform.size() && i < lsm.size(); ++i) {
        engine::Transform* emitter = skidmarksTransform[i].get();
        if (emitter == nullptr) continue;
        // The returned id goes back in with the next mark of the same wheel, which joins them into
        // a strip; EndSkidStrips stores -1 to break it.
        lsm[i] = marks->AddSkidMark(emitter->position() + v * dt, hit.normal, curSkidmarkColor, GlobalSettings::SKIDMARKS_MARK_WIDTH, lsm[i]);
    }
    _lastSkidMarkPosition = origin->position();
}

void Car::EndSkidStrips() {
    if (_globalSkidmarks) std::fill(lsm.begin(), lsm.end(), -1);
}
