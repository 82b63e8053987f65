#pragma once
#include "engine/core/Component.h"

/// A wind zone: a car entering the trigger is pushed against the propeller's forward axis until it leaves.
class PropellerController : public engine::Component {
    ENGINE_COMPONENT(PropellerController)
public:
    float _force = 100.0f;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
};
