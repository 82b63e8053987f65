#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

/// Trigger volume of the tutorial track: the first car to drive in gets the repair lesson, once per race.
class RepairTutorial : public engine::Component {
    ENGINE_COMPONENT(RepairTutorial)
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
