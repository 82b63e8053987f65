/*
 * Holds what the boosters share: the stored user, the return to the pool and the search for a
 * target. A use begins with activate and ends when the object is disabled, which clears the user
 * and the local transform. Target searches go through the user's AI neighbour list, so they find
 * something only between those two points.
 */
#include "race/boosters/BoosterAction.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPool.h"
#include "race/ai/AI.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

using engine::Vector3;

BoosterAction::BoosterAction() { registerMethods(); }

// Takes over the charges but neither the user nor the in-use mark, so a copy starts idle.
BoosterAction::BoosterAction(const BoosterAction& other)
    : CarActionBooster(other), _isActivated(false), _count(other._count) {
    registerMethods();
}

void BoosterAction::registerMethods() { RegisterMethod<BoosterAction>("disposeInvoker", &BoosterAction::disposeInvoker); }

void BoosterAction::activate(Car* user, engine::Transform* parent) {
    _car = user;
    _isActivated = true;
    // The parent and the user are set before activation, so code that runs on enabling already
    // sees both.
    transform()->SetParent(parent, false);
    gameObject()->SetActive(true);
}

void BoosterAction::disposeInvoker() { poolBack(gameObject()); }

void BoosterAction::OnDisable() {
    engine::Transform* t = transform();
    t->SetLocalPosition(Vector3::zero);
    t->SetLocalRotation(engine::Quaternion::identity);
    t->SetLocalScale(Vector3::one);
    _isActivated = false;
    _car = nullptr;
}

// Gives null without a user, without an AI or without a list, so callers need a single check.
const ObstacleList* BoosterAction::neighbours() const {
    Car* user = _car.get();
    AI* ai = user != nullptr ? user->GetAI() : nullptr;
    return ai != nullptr && ai->neighbors ? ai->neighbors.get() : nullptr;
}

ObstacleRigid* BoosterAction::getTargetArc(const Vector3& direction, const Vector3& position, float distance,
                                           float angle) const {
    const ObstacleList* list = neighbours();
    if (list == nullptr) return nullptr;
    ObstacleRigid* best = nullptr;
    float bestAngle = angle;
    const Car* user = _car.get();
    for (const auto& entry : *list) {
        auto* rigid = dynamic_cast<ObstacleRigid*>(entry.get());
        if (rigid == nullptr || rigid == static_cast<const ObstacleRigid*>(user)) continue;
        const Vector3 to = rigid->transform()->position() - position;
        if (!(to.magnitude() < distance)) continue;
        const float bearing = Vector3::Angle(direction, to);
        // The limit shrinks with each find. With a limit of 45, bearings of 30, 20 and 20 pick the
        // second obstacle, and a bearing of exactly 45 is never picked.
        if (bearing < bestAngle) {
            bestAngle = bearing;
            best = rigid;
        }
    }
    return best;
}

void BoosterAction::poolBack(engine::GameObject* object) {
    if (object == nullptr) return;
    cobrill::ObjectPool* pool = cobrill::ObjectPool::instance();
    auto it = pool->pool.find(object->name());
    if (it == pool->pool.end()) {
        object->SetActive(false);
        return;
    }
    const auto& list = it->second;
    // A second return would put the same object in the list twice, and two later users could then
    // be given it.
    if (std::find(list.begin(), list.end(), object) != list.end()) return;
    pool->poolObject(object);
}

Car* BoosterAction::car() const { return _car.get(); }
