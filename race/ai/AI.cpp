/*
 * Drives a car along a lap path and keeps count of how far along it the car is. On every second
 * unpaused frame Update runs NavigateTowardsWaypoint, which projects the car onto the path, picks
 * a target ahead, moves the waypoint cursors, raises the checkpoint and wrong-way events and bends
 * the heading through Avoid. The cursors and projections are shared state: one step's results feed
 * the next step, CanUseNitro and the distance queries. SetPath has to supply a path before a step
 * does anything, and SetAiDifficalt has to fill the distances and powers, which start at zero.
 */
#include "race/ai/AI.h"

#include <cmath>
#include <string>

#include "data/GlobalSettings.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "framework/utils/VectorsUtils.h"
#include "race/flow/Racer.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Obstacle.h"

using engine::Mathf;
using engine::Vector3;

namespace {
/// A cursor counts as at its waypoint within this distance.
constexpr float kReachDistance = 1.1f;
/// Game speed at which the look-ahead is longest.
constexpr float kFullLookAheadSpeed = 7250.0f;
/// Beyond this many metres off the path the look-ahead is shortest.
constexpr float kMaxStray = 8.0f;
// Metres off the path from which only heading away from it counts as wrong.
constexpr float kWrongWayFar = 10.0f;
// A cosine: below -0.3 the two directions are more than about 107 degrees apart.
constexpr float kWrongWayDot = -0.3f;
constexpr float kNitroAngle = 10.0f;
// Per second: with a frame of 0.02 s the heading covers 0.16 of the remaining difference in a
// step.
constexpr float kEasingRate = 8.0f;
}  // namespace

void AI::Awake() {
    car = GetComponent<Car>();
    curObstacle = GetComponent<Obstacle>();
}

void AI::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt == 0.0f || !isControlled) return;
    _counter += 1;
    if (_counter % 2 != 0) return;

    Car* own = car.get();
    // In these cases the step still runs for its cursors and events, but its move vector is
    // dropped and the help timer stands still.
    if (isPlayer || _isBrake || own == nullptr || !own->isEnableControl()) {
        NavigateTowardsWaypoint(1.0f);
        return;
    }
    // Added before the step, which sets the timer back to 0 on reaching a waypoint; a car that
    // arrives in this very frame therefore raises no alarm.
    _helpTimer += dt;
    own->SetMoveVector(NavigateTowardsWaypoint(1.0f));
    if (_helpTimer >= _helpTime) {
        OnHelpMe();
        // The next alarm comes no sooner than twice as late.
        _helpTimer = -_helpTime;
        // Puts the other two cursors back on the next waypoint to pass, so the coming projections
        // use the same segment again.
        currentCarWaypoint = currentPathAIWaypoint;
        currentAIWaypoint = currentPathAIWaypoint;
    }
}

// The first call only builds the path and leaves the cursors as they are. Later calls swap the
// waypoints inside the same TrackPath and then put every cursor on the given waypoint, or on 0
// when it is null.
void AI::SetPath(const velmora::WaypointList& waypointsList, velmora::Waypoint* waypoint) {
    if (!path) {
        path.emplace(waypointsList);
        return;
    }
    path->SetWaypoints(waypointsList);
    int index = 0;
    if (waypoint != nullptr) {
        index = -1;
        for (size_t i = 0; i < waypointsList.size(); ++i)
            if (waypointsList[i].get() == waypoint) {
                // Matched by identity, not by name or position; the first match wins if a waypoint
                // is listed twice.
                index = static_cast<int>(i);
                break;
            }
        if (index < 0) {
            // A negative cursor would index outside the path on the next step.
            engine::Log::Error("AI: waypoint '" + waypoint->name() + "' is not on the new path; starting from 0");
            index = 0;
        }
    }
    SetWaypointIndex(index);
}

// Moves all five cursors together, since a step compares them with each other and a stale one
// would project the car onto a distant segment.
void AI::SetWaypointIndex(int index) {
    currentAIWaypoint = index;
    currentPathWaypoint = index;
    wrongWayWaypoint = index;
    currentCarWaypoint = index;
    currentPathAIWaypoint = index;
    // The waypoint before the cursor counts as the last one passed, so index 0 gives -1. It is
    // written before the event, so listeners see the new number.
    if (racer) racer->checkPointNum = index - 1;
    if (index != 0) OnCheckPoint(this);
    _helpTimer = 0.0f;
}

void AI::SetAiDifficalt(float val) {
    using G = GlobalSettings;
    difficult = val;
    // The one value here that does not depend on the difficulty.
    _aiDashingDriver = G::AI_DASHING_DRIVER_01;
    _aiPathFollowMinDistance = Mathf::Lerp(G::AI_MIN_PATH_FOLLOW_MIN_DISTANCE, G::AI_MAX_PATH_FOLLOW_MIN_DISTANCE, val);
    _aiPathFollowMaxDistance = Mathf::Lerp(G::AI_MIN_PATH_FOLLOW_MAX_DISTANCE, G::AI_MAX_PATH_FOLLOW_MAX_DISTANCE, val);
    _aiPathFollowPower = Mathf::Lerp(G::AI_MIN_PATH_FOLLOW_POWER, G::AI_MAX_PATH_FOLLOW_POWER, val);
    _aiAvoidCarsDistance = Mathf::Lerp(G::AI_MIN_AVOID_CARS_DISTANCE, G::AI_MAX_AVOID_CARS_DISTANCE, val);
    _aiAvoidObstacleDistance = Mathf::Lerp(G::AI_MIN_AVOID_OBSTACLE_DISTANCE, G::AI_MAX_AVOID_OBSTACLE_DISTANCE, val);
    _aiAvoidObstaclePower = Mathf::Lerp(G::AI_MIN_AVOID_OBSTACLE_POWER, G::AI_MAX_AVOID_OBSTACLE_POWER, val);
    _aiArriveObstacleDistance = Mathf::Lerp(G::AI_MIN_ARRIVE_OBSTACLE_DISTANCE, G::AI_MAX_ARRIVE_OBSTACLE_DISTANCE, val);
    _aiArriveObstaclePower = Mathf::Lerp(G::AI_MIN_ARRIVE_OBSTACLE_POWER, G::AI_MAX_ARRIVE_OBSTACLE_POWER, val);
}

// Compares two angles with the limit: path segment against the line from the predicted position to
// the target, and the car's nose against the line from its real position to the target. Target and
// prediction are those of the latest navigation step.
bool AI::CanUseNitro() const {
    if (!path) return false;
    const Vector3 stretch = WaypointPosition(currentPathWaypoint) - SegmentStart(currentPathWaypoint);
    return Vector3::Angle(relativeAIWaypointPosition - carPosition, stretch) < kNitroAngle &&
           Vector3::Angle(relativeAIWaypointPosition - transform()->position(), transform()->forward()) < kNitroAngle;
}

// Dereferences the path unchecked, as SegmentStart does; callers must have made sure that a path
// is set.
Vector3 AI::WaypointPosition(int index) const { return path->WaypointPosition(index); }

Vector3 AI::SegmentStart(int index) const { return path->WaypointPosition(path->PreWaypoint(index)); }

Vector3 AI::NavigateTowardsWaypoint(float avoidWeight) {
    // Nothing to follow before the race manager hands over a lap.
    if (!path || path->GetWaypointsCount() == 0) return Vector3::zero;
    // Stays valid even if a checkpoint listener calls SetPath during the step, because an existing
    // path is refilled in place and not replaced.
    const velmora::TrackPath& p = *path;
    const Vector3 C = transform()->position();
    const Vector3 F = transform()->forward();
    Car* own = car.get();

    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    const Vector3 velocity = body != nullptr ? body->velocity() : Vector3::zero;
    // Where the car will be if it keeps its velocity: at 50 units/s, a fixed step of 0.02 s and a
    // power of 5, P lies 5 units ahead.
    const Vector3 P = C + velocity * engine::Time::fixedDeltaTime() * _aiPathFollowPower;
    carPosition = P;

    // Longer look-ahead with speed, shorter as the prediction strays from the path.
    const float speed = own != nullptr ? Mathf::Clamp(own->GetSpeed(), 0.0f, own->maxSpeed) : 0.0f;
    // With distances of 5 and 15, a speed of 3625 gives 10; a stray of 4 m then takes it halfway
    // back to the minimum, 7.5.
    float f = Mathf::Lerp(_aiPathFollowMinDistance, _aiPathFollowMaxDistance, speed / kFullLookAheadSpeed);
    // relativeCarPosition is still the last step's projection here; it is renewed further down.
    const float stray = Mathf::Clamp(Vector3::Distance(relativeCarPosition, P), 0.0f, kMaxStray);
    f = Mathf::Lerp(f, _aiPathFollowMinDistance, stray / kMaxStray);
    f = Mathf::Clamp(f, _aiPathFollowMinDistance, _aiPathFollowMaxDistance);
    curFollowDist = f;

    // The car's own height is replaced by the waypoint's, so a jump or a drop does not shift the
    // projection.
    const Vector3 atPathAIHeight{C.x, WaypointPosition(currentPathAIWaypoint).y, C.z};
    relativePathWaypointPosition =
        VectorsUtils::ProjectPointLine(atPathAIHeight, SegmentStart(currentPathAIWaypoint), WaypointPosition(currentPathAIWaypoint));
    // Reads currentAIWaypoint as the last step or a reset left it; it is derived anew only after
    // this projection.
    relativePathAIWaypointPosition =
        VectorsUtils::ProjectPointLine(P, SegmentStart(currentAIWaypoint), WaypointPosition(currentAIWaypoint));
    relativeCarPosition =
        VectorsUtils::ProjectPointLine(P, SegmentStart(currentCarWaypoint), WaypointPosition(currentCarWaypoint));
    const Vector3 atWrongWayHeight{C.x, WaypointPosition(wrongWayWaypoint).y, C.z};
    relativeCarPositionWrongWay =
        VectorsUtils::ProjectPointLine(atWrongWayHeight, SegmentStart(wrongWayWaypoint), WaypointPosition(wrongWayWaypoint));

    // The look-ahead cursor is rebuilt from currentPathAIWaypoint in each step. With that at 4,
    // the distance is measured to waypoint 4, the cursor moves to 5 and the target is placed using
    // waypoints 5 and 6.
    currentAIWaypoint = currentPathAIWaypoint;
    temDist = Vector3::Distance(relativePathAIWaypointPosition, WaypointPosition(currentAIWaypoint));
    currentAIWaypoint = p.NextWaypoint(currentAIWaypoint);
    const Vector3 T = VectorsUtils::MiddlePositionBeetwenTwoPoint(
        std::fabs(curFollowDist - std::fabs(temDist)), WaypointPosition(currentAIWaypoint),
        WaypointPosition(p.NextWaypoint(currentAIWaypoint)));
    relativeAIWaypointPosition = T;

    // Towards the target, back towards the path and against the predicted drift.
    const Vector3 R = relativeCarPosition;
    // The terms are added at full length, so a distant target outweighs a small offset from the
    // path. At a power of 5 the drift term counts half.
    _dirMoveVector = (T - C) + (R - C) - (P - R) * (_aiPathFollowPower * 0.1f);

    // All distances are taken before any cursor moves, because the projections above belong to the
    // old cursors.
    distPathNext = Vector3::Distance(relativePathWaypointPosition, WaypointPosition(currentPathWaypoint));
    distPathPre = Vector3::Distance(relativePathWaypointPosition, SegmentStart(currentPathWaypoint));
    distPathAINext = Vector3::Distance(relativePathWaypointPosition, WaypointPosition(currentPathAIWaypoint));
    distCarNext = Vector3::Distance(relativeCarPosition, WaypointPosition(currentCarWaypoint));
    distWrongWayNext = Vector3::Distance(relativeCarPositionWrongWay, WaypointPosition(wrongWayWaypoint));
    distWrongWayPre = Vector3::Distance(relativeCarPositionWrongWay, SegmentStart(wrongWayWaypoint));

    // This cursor can also step back, so it follows a car that drives the lap in reverse. It moves
    // one waypoint per step at most.
    if (distWrongWayNext < kReachDistance)
        wrongWayWaypoint = p.NextWaypoint(wrongWayWaypoint);
    else if (distWrongWayPre < kReachDistance)
        wrongWayWaypoint = p.PreWaypoint(wrongWayWaypoint);
    UpdateWrongWay(C, F);

    if (distCarNext < kReachDistance) currentCarWaypoint = p.NextWaypoint(currentCarWaypoint);

    if (distPathAINext < kReachDistance) {
        // The comparison keeps a waypoint from being counted twice. Index 0 needs its own test:
        // coming from waypoint 9, 9 < 0 is false and the start of the lap would never count.
        if (currentPathWaypoint < currentPathAIWaypoint || currentPathAIWaypoint == 0) {
            currentPathWaypoint = currentPathAIWaypoint;
            OnCheckPoint(this);
        }
        // A listener may have handed over a new lap; the cursor moves on from wherever that left it.
        currentPathAIWaypoint = path->NextWaypoint(currentPathAIWaypoint);
        _helpTimer = 0.0f;
    }

    // Comes after the ordinary advance, so it works on cursors that are already up to date.
    if (isPlayer && !_isBrake) PlayerShortcut(C);

    _moveVector.z = 1.0f;
    const Vector3 avoided = Avoid(_dirMoveVector);
    // A weight of 0 ignores obstacles, 1 takes the bent heading in full.
    _dirMoveVector = Vector3::Lerp(_dirMoveVector, avoided, avoidWeight).normalized();
    _wantedDirMoveVector =
        Vector3::Lerp(_wantedDirMoveVector, _dirMoveVector, engine::Time::deltaTime() * kEasingRate);
    // From 0 (nose on the wanted heading) to 1 (opposite). At 90 degrees it is 0.5, which gives
    // half throttle if _aiDashingDriver is below 0.5 and full throttle otherwise.
    const float a = Vector3::Angle(F, _wantedDirMoveVector) / 180.0f;
    _rotatePowerABS = a;

    const Vector3& W = _wantedDirMoveVector;
    if (_isBrake) return {W.x, 0.0f, W.z};
    // Lifts off in sharp turns; never brakes or reverses.
    const float throttle = a > _aiDashingDriver ? Mathf::Clamp(1.0f - a, 0.0f, 1.0f) : _moveVector.z;
    return {W.x, throttle, W.z};
}

// Raises one of the two events in every step, not just on a change. Far from the path, a car that
// is not heading away from it counts as right even when it faces against the lap. Nearer, facing
// against the segment is wrong, and so is heading away from the path while behind the last
// checkpoint.
void AI::UpdateWrongWay(const Vector3& C, const Vector3& F) {
    // Takes the projection's height, so the distance below is purely horizontal.
    carPathPos = Vector3{C.x, relativeCarPositionWrongWay.y, C.z};
    const float d = Vector3::Distance(carPathPos, relativeCarPositionWrongWay);
    const Vector3 u = (relativeCarPositionWrongWay - carPathPos).normalized();
    const Vector3 s = (WaypointPosition(wrongWayWaypoint) - SegmentStart(wrongWayWaypoint)).normalized();
    const float towardsPath = Vector3::Dot(F, u);
    bool wrong;
    if (d >= kWrongWayFar && towardsPath < kWrongWayDot) {
        wrong = true;  // far off and heading away from the path
    } else if (d > kWrongWayFar) {
        wrong = false;
    } else {
        wrong = (wrongWayWaypoint < currentPathWaypoint && towardsPath < kWrongWayDot) ||
                Vector3::Dot(F, s) < kWrongWayDot;
    }
    if (wrong)
        OnWrongWay(this);
    else
        OnRightWay(this);
}

void AI::PlayerShortcut(const Vector3& C) {
    const Vector3 beyond = WaypointPosition(currentAIWaypoint);
    const Vector3 Q{C.x, beyond.y, C.z};
    // Acts only when the car is nearer to the look-ahead waypoint than to its own place on the
    // path.
    if (!(Vector3::Distance(Q, beyond) < Vector3::Distance(Q, relativePathWaypointPosition))) return;
    // The player cut a corner towards the waypoint after the next.
    int k = currentPathAIWaypoint;
    // Advances one waypoint per step while the shortcut test holds: with the checkpoint at 4 and
    // the next waypoint 5, this step counts 5; the next finds 5 >= 5, moves on and counts 6.
    if (currentPathWaypoint >= k && k != 0) {
        k = path->NextWaypoint(k);
        currentPathAIWaypoint = k;
    }
    currentPathWaypoint = k;
    wrongWayWaypoint = k;
    currentCarWaypoint = k;
    if (racer) racer->checkPointNum = k - 1;
    OnCheckPoint(this);
    _helpTimer = 0.0f;
}

// Each obstacle in the way turns the heading already bent by those before it, so the turns add up.
// Without a neighbour list the heading comes back unchanged.
Vector3 AI::Avoid(const Vector3& dirMoveVector) {
    Vector3 dir = dirMoveVector;
    if (!neighbors) return dir;
    ObstacleList& list = *neighbors;
    const Vector3 position = transform()->position();
    const Vector3 F = transform()->forward();
    const Obstacle* self = curObstacle.get();
    const float ownRadius = self != nullptr ? self->GetRadius() : 0.0f;
    for (size_t i = 0; i < list.size();) {
        Obstacle* o = list[i].get();
        if (o == nullptr) {
            // The list is shared, so this removes the entry for every driver. The index stays put,
            // as the next entry has moved into this slot.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));  // destroyed while still listed
            continue;
        }
        // Advanced before the skips below, or a `continue` would test the same entry forever.
        ++i;
        // Pads switch the field, barrier arms their object: either turns the obstacle off.
        if (o == self || !o->active || !o->gameObject()->activeInHierarchy()) continue;

        const Vector3 r = o->GetPosition() - position;
        const float radius = o->GetRadius();
        float D = _aiAvoidObstacleDistance;
        // The car test comes first, so a car gets the car distance whatever its isPositive says.
        if (dynamic_cast<const Car*>(o) != nullptr)
            D = _aiAvoidCarsDistance;
        else if (o->isPositive)
            D = _aiArriveObstacleDistance;
        _avoidDistance = D;
        const float distance = r.magnitude();
        // Skips what is out of range, measured to the obstacle's edge, and what lies beside or
        // behind the car.
        if (distance - radius > D || Vector3::Dot(r, F) <= 0.0f) continue;

        const Vector3 along = Vector3::Project(r, F);
        const float lateral = (along - r).magnitude();
        // The way ahead is a corridor: with radii of 2 and 1, an obstacle less than 3 units off
        // the car's forward line is in it.
        if (!(along.magnitude() < D && lateral < radius + ownRadius)) continue;

        const float side = transform()->InverseTransformPoint(o->GetPosition()).x;
        float theta;
        // A positive angle turns right. Positive obstacles are steered towards, with the size
        // capped at 0.2 before the power; others are steered away from without a cap. A radius of
        // 2, a lateral offset of 1 and a distance of 10 give 0.2, and half the offset doubles it.
        if (o->isPositive) {
            theta = Mathf::Sign(side) * Mathf::Min(radius / lateral / distance, 0.2f) * _aiArriveObstaclePower;
        } else {
            theta = Mathf::Sign(-side) * (radius / lateral / distance * _aiAvoidObstaclePower);
        }
        // Dead ahead (no lateral offset) the turn has no size: a quarter turn to the right keeps the heading finite.
        if (!std::isfinite(theta)) theta = Mathf::PI * 0.5f;
        const float c = std::cos(theta);
        const float s = std::sin(theta);
        dir = Vector3{dir.x * c + dir.z * s, dir.y, dir.z * c - dir.x * s};
    }
    return dir;
}

// Takes the distance from the last counted waypoint and subtracts how far the car is beyond it:
// 300 left from the waypoint and 20 driven since give 280. distPathNext dates from the latest
// navigation step. With the cursor at 0 the result is a full lap plus the straight distance to
// waypoint 0.
float AI::DistToEndLap() {
    if (!path) return 0.0f;
    if (currentPathWaypoint != 0) return path->DistanceToEnd(currentPathWaypoint) - distPathNext;
    return path->GetLenghtPath() + Vector3::Distance(transform()->position(), WaypointPosition(0));
}

float AI::DistToEndLap(int offsetFromEnd) {
    if (!path) return 0.0f;
    if (currentPathWaypoint != 0) return path->DistanceToEnd(currentPathWaypoint, offsetFromEnd) - distPathPre;
    return path->GetLenghtPath() + Vector3::Distance(transform()->position(), WaypointPosition(0));
}

// Depends on the counted waypoint alone, so it changes in jumps and not with each metre driven.
float AI::DistToStartLap() const { return path ? path->DistanceToStart(currentPathWaypoint) : 0.0f; }

// Out of line: the header only declares Car, so its includers need not know it.
Car* AI::GetCar() const { return car.get(); }

ENGINE_REGISTER_COMPONENT(AI) {
    type.field("_helpTime", &AI::_helpTime)
        .field("difficult", &AI::difficult)
        .field("isPlayer", &AI::isPlayer)
        .field("IsUseBasePath", &AI::IsUseBasePath);
}
