/*
 * Replaces the damage at the end of a Rocket's flight with a freeze: the target gets an IceBlock
 * as its child, or its present one is restarted, and the inherited detonate() then plays the
 * explosion.
 */
#include "race/boosters/IceBall.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "framework/pool/ObjectPool.h"
#include "race/boosters/IceBlock.h"
#include "race/boosters/ShooterScore.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/ObstacleRigid.h"

void IceBall::hit() {
    if (ObstacleRigid* target = _target.get()) {
        // One block per target: a second freeze starts the first one over, so the target's own material is
        // never mistaken for the ice.
        if (IceBlock* frozen = IceBlock::on(target)) {
            frozen->restart();
        } else if (engine::GameObject* block = cobrill::ObjectPool::getInstance("IceBlock", true)) {
            // The local pose is zeroed so the block sits on the target's origin and moves with it;
            // only the yaw is random.
            block->transform()->SetParent(target->transform(), false);
            block->transform()->SetLocalPosition(engine::Vector3::zero);
            block->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, engine::Random::Range(-180.0f, 180.0f), 0.0f));
            if (auto* ice = block->GetComponent<IceBlock>()) ice->activate(target);
        }
        if (auto* car = dynamic_cast<Car*>(target)) ShooterScore::hit(_car.get(), car, car->isDestroyed, false);
    }
    // Needed without a target too, since it schedules the return to the pool.
    detonate();
}

ENGINE_REGISTER_COMPONENT(IceBall) { type.base<Rocket>(); }
