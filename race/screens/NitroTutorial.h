#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

/// Trigger volume of the tutorial track: the first car to drive in gets the nitro lesson, once per race.
class NitroTutorial : public engine::Component {
    ENGINE_COMPONENT(NitroTutorial)
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
