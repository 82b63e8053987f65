#pragma once
#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Pushes the body on its object every physics step (world and body-relative force and torque).
class ConstantForce : public Component {
    ENGINE_COMPONENT(ConstantForce)
public:
    Vector3 force{0, 0, 0};
    Vector3 relativeForce{0, 0, 0};
    Vector3 torque{0, 0, 0};
    Vector3 relativeTorque{0, 0, 0};

    void FixedUpdate() override;
};

}  // namespace engine
