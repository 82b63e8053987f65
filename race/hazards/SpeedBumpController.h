#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/vehicles/Obstacle.h"

#include "engine/physics/Rigidbody.h"

/// Three bumps that rise out of the road and sink again: the outer pair and the middle one alternate, one
/// cycle every 2π s. A bump is an active obstacle while it is mostly up.
class SpeedBumpController : public engine::Component {
    ENGINE_COMPONENT(SpeedBumpController)
public:
    static constexpr float kDownHeight = -1.0f;
    static constexpr float kActiveAbove = 0.5f;

    engine::Ref<Obstacle> _bump_1;
    engine::Ref<Obstacle> _bump_2;
    engine::Ref<Obstacle> _bump_3;
    engine::Ref<engine::Rigidbody> _rigidbody_1;
    engine::Ref<engine::Rigidbody> _rigidbody_2;
    engine::Ref<engine::Rigidbody> _rigidbody_3;

    void Update() override;

private:
    void Place(engine::Rigidbody* body, float height);
};
