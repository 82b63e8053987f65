/*
 * Describes how one vehicle is being steered: a bit set of active behaviours in `_flags`, plus the
 * targets, weights and tuning values that go with them. Callers switch behaviours with the enable
 * and disable methods, and Vehicle::Update then calls calculate() once per frame and turns the
 * returned force into motion. Vehicle::Start creates the object, so a vehicle has no behaviours to
 * switch before that.
 */
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "framework/steering/SteeringController.h"
#include "framework/steering/Vehicle.h"

namespace cobrill::steering {

/// Behaviour bits; there is no bit 1.
struct Behavior {
    static constexpr int none = 0;
    // Each behaviour is its own power of two, so several fit in one int: seek and arrive together
    // are 2 | 8 = 10.
    static constexpr int seek = 2;
    static constexpr int flee = 4;
    static constexpr int arrive = 8;
    static constexpr int wander = 16;
    static constexpr int cohesion = 32;
    static constexpr int separation = 64;
    static constexpr int allignment = 128;
    static constexpr int obstacleAvoidance = 256;
    static constexpr int wallAvoidance = 512;
    static constexpr int followPath = 1024;
    static constexpr int pursuit = 2048;
    static constexpr int evade = 4096;
    static constexpr int interpose = 8192;
    static constexpr int hide = 16384;
    // A bit of its own, not a mask of the flocking behaviours. Wander, cohesion, separation and
    // alignment together would be 16 + 32 + 64 + 128 = 240.
    static constexpr int flock = 32768;
    static constexpr int offsetPursuit = 65536;
};

/// Arrive deceleration: a larger value brakes earlier.
struct ArriveType {
    static constexpr int slow = 3;
    static constexpr int normal = 2;
    static constexpr int fast = 1;
};

/// The switchable behaviours of one vehicle, combined in a fixed order of priority under its force budget.
/// Behaviours named but not implemented give a zero force.
class SteeringBehavior {
public:
    /// Named as it is, but the factor takes degrees to radians.
    static constexpr float RAD2DEG = 0.017453292f;
    static constexpr float forceTweaker = 10.0f;

    // Vehicle::Start passes itself as the owner and keeps the result in a unique_ptr, so this
    // object does not outlive its vehicle.
    explicit SteeringBehavior(Vehicle* owner);

    // The result is a force, not a velocity step: Vehicle::Update divides it by the mass and
    // multiplies it by the frame time, so it must not be scaled by time beforehand.
    engine::Vector3 calculate();
    /// Adds `add` to `total` within what is left of the force budget; false once nothing is left.
    bool accumulateForce(engine::Vector3& total, const engine::Vector3& add) const;

    engine::Vector3 Seek(const engine::Vector3& targetPos) const;
    engine::Vector3 Flee(const engine::Vector3& targetPos) const;
    // `deceleration` takes one of the ArriveType values.
    engine::Vector3 Arrive(const engine::Vector3& targetPos, int deceleration) const;
    engine::Vector3 Evade(const Vehicle* pursuer) const;
    // Not const, unlike Seek or Flee, so a call may change this object's state.
    engine::Vector3 Wander();
    engine::Vector3 Separation(const std::vector<engine::Ref<Vehicle>>& neighbors) const;
    engine::Vector3 Alignment(const std::vector<engine::Ref<Vehicle>>& neighbors) const;
    engine::Vector3 Cohesion(const std::vector<engine::Ref<Vehicle>>& neighbors) const;
    engine::Vector3 FollowPath();

    void enableSeek(const engine::Vector3& targetPos);
    // Takes no point, unlike enableSeek: the controller's `crosshair` is what fleeing vehicles run
    // from.
    void enableFlee() { on(Behavior::flee); }
    void enableArrive(const engine::Vector3& targetPos, int deceleration);
    void enableWander() { on(Behavior::wander); }
    void enableCohesion() { on(Behavior::cohesion); }
    void enableSeparation() { on(Behavior::separation); }
    void enableAlignment() { on(Behavior::allignment); }
    void enableObstacleAvoidance() { on(Behavior::obstacleAvoidance); }
    void enableWallAvoidance() { on(Behavior::wallAvoidance); }
    /// Throws "Steering path is not assigned." when the vehicle has no path.
    void enableFollowPath(int targetPointIndex);
    void enablePursuit(Vehicle* agent);
    void enableEvade(Vehicle* agent);
    void enableInterpose(Vehicle* agent1, Vehicle* agent2);
    void enableHide(Vehicle* agent);
    void enableOffsetPursuit(Vehicle* agent, const engine::Vector3& offset);
    /// Wander, cohesion, separation and alignment.
    void enableFlocking();

    // The one-line disable methods change only `_flags`. Targets and weights keep their values,
    // and disabling a behaviour that is not on does nothing.
    void disableSeek() { off(Behavior::seek); }
    void disableFlee() { off(Behavior::flee); }
    void disableArrive() { off(Behavior::arrive); }
    void disableWander() { off(Behavior::wander); }
    void disableCohesion() { off(Behavior::cohesion); }
    void disableSeparation() { off(Behavior::separation); }
    void disableAlignment() { off(Behavior::allignment); }
    void disableObstacleAvoidance() { off(Behavior::obstacleAvoidance); }
    void disableWallAvoidance() { off(Behavior::wallAvoidance); }
    void disableFollowPath() { off(Behavior::followPath); }
    void disablePursuit() { off(Behavior::pursuit); }
    void disableEvade() { off(Behavior::evade); }
    void disableInterpose() { off(Behavior::interpose); }
    void disableHide() { off(Behavior::hide); }
    void disableOffsetPursuit() { off(Behavior::offsetPursuit); }
    void disableBehaviorFlocking();
    /// Clears the bits only when all of them are set.
    void disableBehavior(int bits);
    /// Whether all of the bits are set.
    bool isBehaviorOn(int bits) const { return (_flags & bits) == bits; }
    // Flips only this flag. It does not create the controller's CellSpace, which stays null until
    // a caller sets one up.
    void ToggleSpacePartitioningOnOff() { m_bCellSpaceOn = !m_bCellSpaceOn; }
    bool isSpacePartitioningOn() const { return m_bCellSpaceOn; }

    SteeringController* controller() const { return _controller.get(); }
    void controller(SteeringController* value) { _controller = value; }
    float DBoxLength() const { return m_dDBoxLength; }
    float getForceTweaker() const { return forceTweaker; }
    void createFeelers();
    // A reference to the live list, not a snapshot, so a caller that needs the old points after
    // they are rebuilt must copy them.
    const std::vector<engine::Vector3>& feelers() const { return _feelers; }
    int flags() const { return _flags; }
    int deceleration() const { return _deceleration; }
    const engine::Vector3& wanderTarget() const { return m_vWanderTarget; }

    // A plain back pointer to the vehicle, while the target agents below are held through Ref.
    Vehicle* vehicle;
    engine::Vector3 steeringForce;
    engine::Ref<Vehicle> targetAgent_1;
    engine::Ref<Vehicle> targetAgent_2;
    engine::Vector3 target;

    float m_dWallDetectionFeelerLength = 20;
    float m_dWanderJitter = 80;
    float m_dWanderRadius = 1.2f;
    float m_dWanderDistance = 2;
    // The weights are public and belong to each instance, so vehicles can be tuned separately
    // while running. Behaviours share one force budget in priority order, so raising an early one
    // can leave less for those after it.
    float weightSeparation = 10;
    float weightCohesion = 20;
    float weightAlignment = 10;
    float weightWander = 10;
    float weightObstacleAvoidance = 100;
    float weightWallAvoidance = 100;
    float weightSeek = 10;
    float weightFlee = 10;
    float weightArrive = 10;
    float weightPursuit = 10;
    float weightOffsetPursuit = 10;
    float weightInterpose = 10;
    float weightHide = 10;
    /// The float just below 0.1.
    float weightEvade = 0.099999994f;
    // Far below the usual weight of 10, like weightEvade: this is a twentieth of it, weightEvade
    // about a hundredth.
    float weightFollowPath = 0.5f;
    float _viewDistance = 50;
    engine::Vector3 m_vOffset;

private:
    engine::Vector3 calculatePrioritized();
    SteeringController* requireController() const;
    // OR leaves the other bits alone and makes enabling twice harmless.
    void on(int bit) { _flags |= bit; }
    void off(int bit) {
        // XOR clears a bit only if it is set, hence the check. With flags 10, off(2) gives 8 and a
        // second off(2) leaves 8, where a bare XOR would switch seek back on.
        if (isBehaviorOn(bit)) _flags ^= bit;
    }

    float m_dDBoxLength = 0;
    std::vector<engine::Vector3> _feelers;
    engine::Vector3 m_vWanderTarget;
    int _flags = Behavior::none;
    int _deceleration = ArriveType::normal;
    bool m_bCellSpaceOn = false;
    engine::Ref<SteeringController> _controller;
};

}  // namespace cobrill::steering
