#pragma once
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "race/boosters/BoosterController.h"
#include "race/vehicles/Obstacle.h"

/// The action pad: gives a booster to a car with an empty slot, then recharges for 2.5 s.
class BoosterActionController : public BoosterController {
    ENGINE_COMPONENT(BoosterActionController)
public:
    /// Empty: a random booster; else always that one.
    std::string _actionName;
    /// The floating booster sign.
    engine::Ref<engine::Transform> _particleTransform;
    engine::Ref<Obstacle> _obstacle;
    /// Target scale of the sign.
    engine::Vector3 _localScale = engine::Vector3::one;
    std::shared_ptr<engine::Material> _iconMaterial;
    float _chargeTime = 2.5f;

    bool isCharged() const;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
