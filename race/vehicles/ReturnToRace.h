#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class AI;
class Car;

/// Puts a stuck car back on the track: lifts it, carries it to the next waypoint of its lap path facing
/// along the track, and drops it. Asked for by the car (tilted too long) and by its AI driver (no progress).
class ReturnToRace : public engine::Component {
    ENGINE_COMPONENT(ReturnToRace)
public:
    static constexpr float kLift = 2.0f;

    engine::Ref<Car> _car;
    /// The car's presentation component, switched off while it is carried.
    engine::Ref<engine::Component> _carView;
    engine::Ref<AI> _ai;
    float Phase1Time = 0.5f;
    float Phase2Time = 0.8f;
    /// 0 idle, 1 lifting, 2 carrying, 3 landing.
    int32_t _phaseNum = 0;
    engine::Vector3 _fromPos;
    engine::Vector3 _toPos;
    engine::Quaternion _fromRot;
    engine::Quaternion _toRot;
    float _phaseTimer = 0.0f;
    bool _returnInProgress = false;
    int32_t _restoreWp = 0;

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void ReturnStart();
    void ReturnProgress();
    void Reset();

private:
    void BeginPhase(int32_t phase);
    /// Phase time as a whole number of steps, so 40 steps of 0.02 s make 0.8 s.
    bool PhaseDone(float length) const;
    float PhaseLerp(float length) const;
    void SetDriving(bool on);

    int _phaseSteps = 0;
    engine::Ref<Car> _carSubscribed;
    engine::Ref<AI> _aiSubscribed;
};
