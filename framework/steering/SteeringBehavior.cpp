/*
 * Computes one steering force for a vehicle from the behaviors switched on in _flags. The enable
 * methods store targets and set bits; calculate then tags neighbors if a group behavior needs them
 * and adds up the weighted forces in a fixed order of priority. Most behaviors work out a wanted
 * velocity and return its difference from the current one. Targets are shared between behaviors,
 * so enabling one can redirect another.
 */
#include "framework/steering/SteeringBehavior.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "framework/steering/LinearPath.h"
#include "framework/steering/SteeringController.h"
#include "framework/steering/Vehicle.h"

namespace cobrill::steering {

using engine::Vector3;

SteeringBehavior::SteeringBehavior(Vehicle* owner) : vehicle(owner) {
    // The angle is scaled by π/180 once more, so the start point lies within a few degrees of +x.
    const float a = engine::Random::Range(0.0f, 1.0f) * engine::Mathf::PI * 2.0f * RAD2DEG;
    m_vWanderTarget = Vector3(m_dWanderRadius * std::cos(a), m_dWanderRadius * std::sin(a), 0);
}

SteeringController* SteeringBehavior::requireController() const {
    if (SteeringController* c = _controller.get()) return c;
    throw std::runtime_error("Steering controller is not assigned.");
}

Vector3 SteeringBehavior::calculate() {
    // Reset first, so that an exception further down leaves a zero force and not the one from the
    // previous call.
    steeringForce = Vector3::zero;
    if ((_flags & (Behavior::cohesion | Behavior::separation | Behavior::allignment)) != 0 && !m_bCellSpaceOn) {
        // The group forces skip neighbors that are not tagged, so tagging has to come before the
        // sum. With cell space on, those forces are not computed and the tags are not needed.
        requireController()->TagVehiclesWithinViewRange(vehicle, _viewDistance);
    }
    steeringForce = calculatePrioritized();
    return steeringForce;
}

// Spends what is left of the vehicle's maximum force. With a maximum of 10 and a total of length
// 8, an addition of length 5 is cut to length 2. That call still returns true; the next one finds
// nothing left and returns false, which tells the caller to stop.
bool SteeringBehavior::accumulateForce(Vector3& total, const Vector3& add) const {
    const float remaining = vehicle->maxForce() - total.magnitude();
    if (remaining <= 0.0f) return false;
    if (add.magnitude() < remaining) {
        total += add;
    } else {
        total += add.normalized() * remaining;
    }
    return true;
}

// The order of the checks is the priority: once the force is used up, everything below is dropped,
// including its checks for missing targets. Moving a block therefore changes behavior even when
// the weights stay the same.
Vector3 SteeringBehavior::calculatePrioritized() {
    Vector3 total;
    const Vector3 avoidance;  // wall and obstacle avoidance are named only
    if (isBehaviorOn(Behavior::wallAvoidance) && !accumulateForce(total, avoidance * weightWallAvoidance)) return total;
    if (isBehaviorOn(Behavior::obstacleAvoidance) && !accumulateForce(total, avoidance * weightObstacleAvoidance)) {
        return total;
    }
    if (isBehaviorOn(Behavior::evade)) {
        Vehicle* pursuer = targetAgent_1.get();
        if (pursuer == nullptr) throw std::runtime_error("Evade target is not assigned.");
        if (!accumulateForce(total, Evade(pursuer) * weightEvade)) return total;
    }
    if (isBehaviorOn(Behavior::flee) && !accumulateForce(total, Flee(requireController()->crosshair) * weightFlee)) {
        return total;
    }
    if (!m_bCellSpaceOn) {
        if (isBehaviorOn(Behavior::separation) &&
            !accumulateForce(total, Separation(requireController()->vehicles) * weightSeparation)) {
            return total;
        }
        if (isBehaviorOn(Behavior::allignment) &&
            !accumulateForce(total, Alignment(requireController()->vehicles) * weightAlignment)) {
            return total;
        }
        if (isBehaviorOn(Behavior::cohesion) &&
            !accumulateForce(total, Cohesion(requireController()->vehicles) * weightCohesion)) {
            return total;
        }
    }
    if (isBehaviorOn(Behavior::seek) && !accumulateForce(total, Seek(target) * weightSeek)) return total;
    if (isBehaviorOn(Behavior::arrive) && !accumulateForce(total, Arrive(target, _deceleration) * weightArrive)) {
        return total;
    }
    if (isBehaviorOn(Behavior::wander) && !accumulateForce(total, Wander() * weightWander)) return total;
    if (isBehaviorOn(Behavior::pursuit)) {
        if (!targetAgent_1) throw std::runtime_error("Pursuit target not assigned.");
        if (!accumulateForce(total, Vector3::zero * weightPursuit)) return total;
    }
    if (isBehaviorOn(Behavior::offsetPursuit)) {
        if (!targetAgent_1) throw std::runtime_error("Pursuit target not assigned.");
        // A zero offset counts as unset, so enableOffsetPursuit needs a nonzero one.
        if (m_vOffset == Vector3::zero) throw std::runtime_error("No offset assigned.");
        if (!accumulateForce(total, Vector3::zero * weightOffsetPursuit)) return total;
    }
    if (isBehaviorOn(Behavior::interpose)) {
        if (!targetAgent_1 || !targetAgent_2) throw std::runtime_error("Interpose agents are not assigned.");
        if (!accumulateForce(total, Vector3::zero * weightInterpose)) return total;
    }
    if (isBehaviorOn(Behavior::hide)) {
        if (!targetAgent_1) throw std::runtime_error("Hide target not assigned.");
        if (!accumulateForce(total, Vector3::zero * weightHide)) return total;
    }
    if (isBehaviorOn(Behavior::followPath) && !accumulateForce(total, FollowPath() * weightFollowPath)) return total;
    return total;
}

// The force is the change of velocity still needed. With a maximum speed of 10, a target along +x
// and velocity (0, 10, 0), it is (10, -10, 0); at velocity (10, 0, 0) it is zero.
Vector3 SteeringBehavior::Seek(const Vector3& targetPos) const {
    const Vector3 desired = (targetPos - vehicle->transform()->position()).normalized() * vehicle->maxSpeed();
    return desired - vehicle->velocity();
}

Vector3 SteeringBehavior::Flee(const Vector3& targetPos) const {
    const Vector3 desired = (vehicle->transform()->position() - targetPos).normalized() * vehicle->maxSpeed();
    return desired - vehicle->velocity();
}

Vector3 SteeringBehavior::Arrive(const Vector3& targetPos, int deceleration) const {
    const Vector3 toTarget = targetPos - vehicle->transform()->position();
    const float dist = toTarget.magnitude();
    // Already there: the wanted velocity is zero (dividing by the distance would give NaN).
    if (dist <= 0.0f) return -vehicle->velocity();
    // The speed falls with the distance, and a larger deceleration brakes earlier. With
    // deceleration 2 and maximum speed 10, a distance of 3 gives 3 / 0.6 = 5, and from a distance
    // of 6 on the cap of 10 applies.
    const float speed = engine::Mathf::Min(dist / (static_cast<float>(deceleration) * 0.3f), vehicle->maxSpeed());
    return toTarget * speed / dist - vehicle->velocity();
}

Vector3 SteeringBehavior::Evade(const Vehicle* pursuer) const {
    const Vector3 toPursuer = pursuer->transform()->position() - vehicle->transform()->position();
    // Compared with a squared length, so pursuers more than 100 units away are ignored.
    if (toPursuer.sqrMagnitude() > 10000.0f) return Vector3::zero;
    const float speeds = vehicle->maxSpeed() + pursuer->velocity().magnitude();
    // Looks further ahead the further away the pursuer is. At distance 30, with maximum speed 10
    // and pursuer speed 5, it flees from the place the pursuer reaches after 30 / 15 = 2 units of
    // time. Two zero speeds would otherwise divide by zero.
    const float lookAhead = speeds > 0.0f ? toPursuer.magnitude() / speeds : 0.0f;
    return Flee(pursuer->transform()->position() + pursuer->velocity() * lookAhead);
}

// The wander target persists between calls and is only nudged each time, which makes the heading
// drift instead of jumping.
Vector3 SteeringBehavior::Wander() {
    const float jitter = m_dWanderJitter * engine::Time::deltaTime();
    m_vWanderTarget += Vector3(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                               engine::Random::Range(-1.0f, 1.0f)) *
                       jitter;
    // Pulls the nudged point back to the wander radius, so that the nudges change its direction
    // but never its distance.
    m_vWanderTarget.Normalize();
    m_vWanderTarget *= m_dWanderRadius;
    // The offset puts the wander circle ahead on the vehicle's local x axis; the result is then
    // taken to world space and made relative to the vehicle.
    const Vector3 local = m_vWanderTarget + Vector3(m_dWanderDistance, 0, 0);
    return vehicle->transform()->TransformPoint(local) - vehicle->transform()->position();
}

Vector3 SteeringBehavior::Separation(const std::vector<engine::Ref<Vehicle>>& neighbors) const {
    Vector3 force;
    const Vector3 p = vehicle->transform()->position();
    for (const auto& ref : neighbors) {
        Vehicle* n = ref.get();
        // Besides the vehicle itself, the agent in targetAgent_1 is left out, so a chased or
        // evaded vehicle does not count as part of the group. Alignment and Cohesion use the same
        // filter.
        if (n == nullptr || n == vehicle || n == targetAgent_1.get() || !n->isTagged()) continue;
        const Vector3 away = p - n->transform()->position();
        const float dist = away.magnitude();
        // A neighbour on the same spot gives no direction to move away in.
        if (dist > 0.0f) force += away.normalized() / dist;
    }
    return force;
}

Vector3 SteeringBehavior::Alignment(const std::vector<engine::Ref<Vehicle>>& neighbors) const {
    Vector3 average;
    int count = 0;
    for (const auto& ref : neighbors) {
        Vehicle* n = ref.get();
        if (n == nullptr || n == vehicle || n == targetAgent_1.get() || !n->isTagged()) continue;
        average += n->heading;
        ++count;
    }
    if (count == 0) return Vector3::zero;
    // The difference from the average heading, so a vehicle already aligned with its neighbors
    // gets no force.
    return average / static_cast<float>(count) - vehicle->heading;
}

Vector3 SteeringBehavior::Cohesion(const std::vector<engine::Ref<Vehicle>>& neighbors) const {
    Vector3 centre;
    int count = 0;
    for (const auto& ref : neighbors) {
        Vehicle* n = ref.get();
        if (n == nullptr || n == vehicle || n == targetAgent_1.get() || !n->isTagged()) continue;
        centre += n->transform()->position();
        ++count;
    }
    if (count == 0) return Vector3::zero;
    // Normalized, so the pull depends on weightCohesion and not on the vehicle's speed.
    return Seek(centre / static_cast<float>(count)).normalized();
}

Vector3 SteeringBehavior::FollowPath() {
    LinearPath* path = vehicle->path();
    if (path == nullptr) throw std::runtime_error("Steering path is not assigned.");
    const Vector3 p = vehicle->transform()->position();
    // Advancing comes before the finish check, so the code below already steers for the new point,
    // and reaching the final one changes from Seek to Arrive in the same call. On a finished path
    // without looping, each call within pathSeekDist reports completion again.
    if ((path->currentPoint() - p).magnitude() < vehicle->pathSeekDist()) path->setNextWaypoint();
    if (path->isFinished()) return Arrive(path->currentPoint(), _deceleration);
    return Seek(path->currentPoint());
}

// Seek and arrive share `target`, so the later of the two enable calls sets the destination for
// both.
void SteeringBehavior::enableSeek(const Vector3& targetPos) {
    target = targetPos;
    on(Behavior::seek);
}

void SteeringBehavior::enableArrive(const Vector3& targetPos, int deceleration) {
    target = targetPos;
    _deceleration = deceleration;
    on(Behavior::arrive);
}

void SteeringBehavior::enableFollowPath(int targetPointIndex) {
    LinearPath* path = vehicle->path();
    if (path == nullptr) throw std::runtime_error("Steering path is not assigned.");
    on(Behavior::followPath);
    path->targetPointIndex(targetPointIndex);
}

// Pursuit, evade, interpose, hide and offset pursuit all use targetAgent_1; enabling another of
// them replaces the agent for those already on.
void SteeringBehavior::enablePursuit(Vehicle* agent) {
    targetAgent_1 = agent;
    on(Behavior::pursuit);
}

void SteeringBehavior::enableEvade(Vehicle* agent) {
    targetAgent_1 = agent;
    on(Behavior::evade);
}

void SteeringBehavior::enableInterpose(Vehicle* agent1, Vehicle* agent2) {
    targetAgent_1 = agent1;
    targetAgent_2 = agent2;
    on(Behavior::interpose);
}

void SteeringBehavior::enableHide(Vehicle* agent) {
    targetAgent_1 = agent;
    on(Behavior::hide);
}

void SteeringBehavior::enableOffsetPursuit(Vehicle* agent, const Vector3& offset) {
    targetAgent_1 = agent;
    m_vOffset = offset;
    on(Behavior::offsetPursuit);
}

void SteeringBehavior::enableFlocking() {
    on(Behavior::wander | Behavior::cohesion | Behavior::separation | Behavior::allignment);
}

// Also clears wander, even if it was switched on separately from flocking.
void SteeringBehavior::disableBehaviorFlocking() {
    constexpr int bits = Behavior::wander | Behavior::cohesion | Behavior::separation | Behavior::allignment;
    if ((_flags & bits) != 0) _flags &= ~bits;
}

void SteeringBehavior::disableBehavior(int bits) {
    if (isBehaviorOn(bits)) _flags &= ~bits;
}

void SteeringBehavior::createFeelers() {
    _feelers.assign(3, Vector3::zero);
    _feelers[0] = vehicle->transform()->position() + vehicle->heading * m_dWallDetectionFeelerLength;
}

}  // namespace cobrill::steering
