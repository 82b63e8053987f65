#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "race/flow/RaceManagerCar.h"
#include "race/flow/RaceManagerDriver.h"
#include "race/vehicles/CarActionBooster.h"
#include "race/vehicles/DestructibleVehicle.h"
#include "race/vehicles/Skidmarks.h"

class AI;
class CarSlot;
namespace velmora {
struct RoadSurface;
}

/// A racing car. Input schemes and AI drivers hand it a move vector (x, z: wanted world heading; y: throttle
/// -1..1); each physics step turns it into forces on the body. Observed only through the events below.
/// Derives from ObstacleRigid through RaceManagerCar, the race referee's view of a car.
class Car : public RaceManagerCar {
    ENGINE_COMPONENT(Car)
public:
    Car();
    Car(const Car& other);

    std::shared_ptr<CarSlot> carslot;

    // `OnRestore` and `OnAir` come from RaceManagerCar.
    engine::Event<Car*, engine::Vector3> OnHit;
    engine::Event<Car*> OnDestroy;
    engine::Event<bool> OnNitro;
    engine::Event<> OnSlowDown;
    engine::Event<> OnRepair;
    engine::Event<> OnOil;
    engine::Event<> OnHelpMe;
    engine::Event<bool> OnAddBooster;
    /// (on-ground flag, frame time) every frame after the ground probe.
    engine::Event<bool, float> OnGround;
    /// (action, false) when filled, (action, true) when a charge was used and charges remain, (null, false) when emptied.
    engine::Event<CarActionBooster*, bool> OnBoosterAction;

    engine::Ref<DestructibleVehicle> destructibleVehicle;
    float _helpMeTimer = 0.0f;
    float _helpMeTime = 2.0f;
    bool isDestroyed = false;
    /// Damage resistance 0.05..1.
    float robustness = 1.0f;
    float acceleration = 30.0f;
    /// Steering strength.
    float torqueAcceleration = 30.0f;
    /// Lateral grip.
    float traction = 1.0f;
    /// 0.25..1; 1 = not skidding.
    float skidTraction = 1.0f;
    /// Top speed in the speed unit (10 × forward speed × speed).
    float maxSpeed = 0.0f;
    float _curMaxSpeed = 0.0f;
    /// Ground-probe reach below the car.
    float suspensionDist = 3.0f;
    /// Body-tilt limits in degrees: x roll, z pitch.
    engine::Vector3 blank;
    engine::Vector3 _moveVector;
    engine::Vector3 _moveVectorForTorque;
    bool _onGround = false;
    /// Change of the car-local velocity over the last grounded step; the view pitches the body by it.
    engine::Vector3 _blank;
    engine::Vector3 _lastVelocity;
    /// x: lateral grip force of this step; z: local forward velocity of the last grounded step.
    engine::Vector3 _fD;
    engine::Ref<engine::Transform> _transform;
    engine::Vector3 _forward;
    /// Last ground-probe hit; distance -1 when nothing was hit.
    engine::RaycastHit hit;
    engine::Ref<Skidmarks> _globalSkidmarks;
    /// Per skid emitter, the number of its last mark, -1 for none.
    std::vector<int> lsm;
    engine::Ref<engine::Transform> _skidmarkTransform;
    engine::Color curSkidmarkColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::vector<engine::Ref<engine::Transform>> skidmarksTransform;
    engine::Vector3 _lastSkidMarkPosition;
    float _curSpeed = 0.0f;
    float _curSpeedClamped = 0.0f;
    engine::Vector3 _lastTransformPosition;
    /// Previous position minus current position.
    engine::Vector3 _dirVelFromUpdate;
    /// Sideways displacement of the step; the view rolls the body by it.
    float blankDot = 0.0f;
    float _torque = 0.0f;
    std::shared_ptr<velmora::RoadSurface> surface;
    float curSurfaceTraction = 0.0f;
    /// Easing rate per second towards the surface traction.
    float calcSurfaceViscosity = 1.0f;
    float curSkidmarksMinVelocity = 0.5f;
    float _accelArrive = 0.0f;
    bool isNitro = false;
    float _nitroArrive = 0.0f;
    float _delayNitro = 0.0f;
    bool _isEnableControl = true;
    /// Per pickup kind, the race time until which that kind is refused.
    std::map<std::string, float> boosters;
    /// The car's AI driver (an `AI`), cached by GetAI.
    engine::Ref<RaceManagerDriver> _ai;
    float _distanceTraveled = 0.0f;
    engine::Ref<CarActionBooster> _boosterAction;
    /// 0..1, multiplied into every move vector.
    float _slowDown = 1.0f;

    // Set-up and control.
    void Init();
    void SetMoveVector(const engine::Vector3& vec);
    void SetMoveVectorSmooth(const engine::Vector3& vec);
    engine::Vector3 GetMoveVector() const { return _moveVector; }
    void DisableControl() override;
    bool isEnableControl() const { return _isEnableControl; }
    void NitroStart();
    void NitroEnd();
    void SlowDown();
    void SetSurface(const std::shared_ptr<velmora::RoadSurface>& surf);
    void Oil(const std::shared_ptr<velmora::RoadSurface>& surf);
    const std::shared_ptr<velmora::RoadSurface>& GetSurface() const { return surface; }
    float GetSpeed() const { return _curSpeed; }
    float GetClumpedSpeed() const { return _curSpeedClamped; }
    /// NaN while the current top speed is 0; callers skip such a value.
    float GetSpeed01() const;
    float DistanceTraveled() const { return _distanceTraveled; }
    float distanceTraveled() const override { return _distanceTraveled; }
    /// The AI component of this object, looked up once.
    AI* GetAI();
    bool isOnGround() const { return _onGround; }

    // Pickups and the booster slot.
    bool isBoosterAvailable(const std::string& title);
    void AddActionBooster(const std::string& name);
    void RemoveActionBooster();
    void ActivateActionBooster();
    CarActionBooster* actionBooster() const { return _boosterAction.get(); }

    // Damage.
    void Hit(const engine::Vector3& point, const engine::Vector3& direction);
    void Explode();
    void AdjHealth(int val);
    int GetHealth() const override;
    int GetMaxHealth() const override;

    // Engine steps.
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void CollisionReaction(const engine::Collision& collision) override;
    void OnDrawGizmos() override {}

    /// Stabilising torque towards the ground normal (world up in the air).
    void Stabilize(float stabilityY, float stabilitySpeed);
    void CheckGround();

private:
    bool shieldActive() const;
    void OnAirHandler(bool onGround, float deltaTime);
    void AttachAirHandler();
    void DetachAirHandler();
    void onExplodeComplete();
    void onFactoryRestore();
    void Steer(float dt);
    void DriveOnGround(float dt);
    void LaySkidMarks(float dt);
    void EndSkidStrips();

    bool _airHandlerAttached = false;
    engine::Ref<engine::Component> _aiBehaviour;
};
