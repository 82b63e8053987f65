/*
 * Moves a stuck car back to its path in timed phases run from the fixed step. A help event from
 * the car or its driver reaches ReturnStart, which stops driving and gravity; FixedUpdate then
 * calls ReturnProgress until the last phase restores both and goes idle. The phase number is the
 * gate: requests are accepted only at 0. Lifting and carrying both blend between the shared from
 * and to poses, so these must be set whenever a phase begins.
 */
#include "race/vehicles/ReturnToRace.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "race/ai/AI.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"

void ReturnToRace::Awake() {
    _car = GetComponent<Car>();
    _carView = gameObject()->GetComponentByTypeName("CarView");
}

void ReturnToRace::Start() {
    // The race set-up adds the driver after the car template is made, so it is looked up here.
    _ai = GetComponent<AI>();
    if (_car) {
        _car->OnHelpMe.Add(this, &ReturnToRace::ReturnStart);
        // Remembers the exact object subscribed to, so OnDestroy unsubscribes from that one even
        // if _car has changed by then.
        _carSubscribed = _car.get();
    }
    if (_ai) {
        _ai->OnHelpMe.Add(this, &ReturnToRace::ReturnStart);
        _aiSubscribed = _ai.get();
    }
}

void ReturnToRace::OnDestroy() {
    if (_carSubscribed) _carSubscribed->OnHelpMe.Remove(this, &ReturnToRace::ReturnStart);
    if (_aiSubscribed) _aiSubscribed->OnHelpMe.Remove(this, &ReturnToRace::ReturnStart);
}

void ReturnToRace::FixedUpdate() {
    if (_phaseNum <= 0) return;
    ReturnProgress();
    ++_phaseSteps;
    _phaseTimer = static_cast<float>(_phaseSteps) * engine::Time::fixedDeltaTime();
}

void ReturnToRace::ReturnStart() {
    // The car and its driver can both ask for help, and a second request during a return must not
    // restart the lift.
    if (_phaseNum != 0) return;
    BeginPhase(1);
    _fromPos = transform()->position();
    _toPos = _fromPos + engine::Vector3::up * kLift;
    _fromRot = transform()->rotation();
    _toRot = _fromRot;
    SetDriving(false);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetUseGravity(false);
        rb->SetVelocity(engine::Vector3::zero);
    }
}

void ReturnToRace::ReturnProgress() {
    // Runs once per return, so the target waypoint stays the same through lifting and carrying.
    if (!_returnInProgress) {
        if (_ai && _ai->path) {
            _restoreWp = _ai->path->NextWaypoint(_ai->currentPathWaypoint);
            _ai->SetWaypointIndex(_restoreWp);
            // Set down on the start waypoint, the car completes its lap at its next checkpoint.
            if (_restoreWp == 0 && _car && _car->racer) _car->racer->isLap = true;
        }
        _returnInProgress = true;
    }
    auto* rb = GetComponent<engine::Rigidbody>();
    if (_phaseNum == 1) {
        if (_car) _car->_onGround = false;
        if (rb) rb->MovePosition(engine::Vector3::Lerp(_fromPos, _toPos, PhaseLerp(Phase1Time)));
        if (PhaseDone(Phase1Time)) {
            BeginPhase(2);
            // Read from the transform instead of reusing _toPos, so the carry starts where the car
            // really is.
            _fromPos = transform()->position();
            _fromRot = transform()->rotation();
            if (_ai && _ai->path) {
                const engine::Vector3 target = _ai->path->WaypointPosition(_restoreWp);
                // The heading is the direction from the preceding waypoint to the target: from
                // (0,0,0) to (0,0,10) the car faces along +z.
                const engine::Vector3 before = _ai->path->WaypointPosition(_ai->path->PreWaypoint(_restoreWp));
                _toPos = target + engine::Vector3::up * kLift;
                _toRot = engine::Quaternion::LookRotation(target - before, engine::Vector3::up);
            } else {
                // Without a path the second phase still runs its full time, holding the car in
                // place before the drop.
                _toPos = _fromPos;
                _toRot = _fromRot;
            }
        }
    } else if (_phaseNum == 2) {
        const float t = PhaseLerp(Phase2Time);
        if (rb) {
            rb->MovePosition(engine::Vector3::Lerp(_fromPos, _toPos, t));
            rb->MoveRotation(engine::Quaternion::Lerp(_fromRot, _toRot, t));
        }
        if (PhaseDone(Phase2Time)) BeginPhase(3);
    } else if (_phaseNum == 3) {
        // Landing takes a single step: control and gravity come back together and the car falls
        // the rest of the way by itself.
        SetDriving(true);
        if (rb) rb->SetUseGravity(true);
        Reset();
        _returnInProgress = false;
    }
}

void ReturnToRace::Reset() {
    _phaseNum = 0;
    _phaseTimer = 0.0f;
    _phaseSteps = 0;
}

// A phase begun inside ReturnProgress is counted up at the end of that same FixedUpdate, so its
// first blend is already one step in. The lift, begun by ReturnStart, blends from time 0.
void ReturnToRace::BeginPhase(int32_t phase) {
    _phaseNum = phase;
    _phaseTimer = 0.0f;
    _phaseSteps = 0;
}

// The small tolerance absorbs float rounding. A product just under the length would otherwise cost
// one more step.
bool ReturnToRace::PhaseDone(float length) const { return _phaseTimer >= length - 1e-5f; }

// Eases in and out: 0.2 s into a 0.8 s phase is a quarter of the time but only about 0.16 of the
// way.
float ReturnToRace::PhaseLerp(float length) const {
    return engine::Mathf::SmoothStep(0.0f, 1.0f, engine::Mathf::Clamp01(_phaseTimer / length));
}

void ReturnToRace::SetDriving(bool on) {
    if (_car) _car->SetEnabled(on);
    if (_carView) _carView->SetEnabled(on);
}

ENGINE_REGISTER_COMPONENT(ReturnToRace) {
    type.field("Phase1Time", &ReturnToRace::Phase1Time).field("Phase2Time", &ReturnToRace::Phase2Time);
}
