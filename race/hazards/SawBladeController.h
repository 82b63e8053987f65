#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/vehicles/Obstacle.h"

/// A spinning blade that chips cubes off every car within its obstacle's radius, four times a second.
class SawBladeController : public engine::Component {
    ENGINE_COMPONENT(SawBladeController)
public:
    static constexpr float kHitInterval = 0.25f;
    /// Hit strength 3.75: one to three cubes by the car's robustness.
    static constexpr float kHitPower = 25.0f * 0.15f;

    /// Layers searched for cars (the cars' layer 0 among them).
    int _layerMask = ~0;
    /// Its radius is the blade's reach; the object's own Obstacle unless set.
    engine::Ref<Obstacle> _obstacle;

    void Awake() override;
    void Start() override;
    /// One round of hits on the cars in reach.
    void HitCars();

private:
    engine::Routine Cut();
};
