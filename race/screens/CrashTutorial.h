#pragma once
#include "engine/core/Component.h"

namespace engine {
class Collider;
}

/// Trigger volume of the tutorial track: the first car to drive in gets the crash lesson, once per race.
class CrashTutorial : public engine::Component {
    ENGINE_COMPONENT(CrashTutorial)
public:
    void OnTriggerEnter(engine::Collider* other) override;
};
