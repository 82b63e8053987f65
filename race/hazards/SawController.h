#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

/// A saw blade sliding to and fro along a rail of `_length` units, one sweep there and back every 2π s.
class SawController : public engine::Component {
    ENGINE_COMPONENT(SawController)
public:
    int _length = 0;
    /// Blade spin in degrees per second.
    float _speed = 10.0f;
    engine::Ref<engine::Transform> _bladeTransform;
    engine::Ref<engine::Transform> _bladeViewTransform;
    engine::Ref<engine::Transform> _capMiddleTransform;
    engine::Ref<engine::Transform> _capTransform;
    engine::Vector3 _fromPosition;
    engine::Vector3 _destPosition;

    void Start() override;
    void Update() override;

private:
    /// Fits the rail middle and end cap to the length.
    void Layout();
};
