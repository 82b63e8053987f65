#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class DestructibleVehicle;

namespace velmora {

/// The cube-body test scene: the cars under "Vehicles" stand still while `vehicle` is hit eight times by
/// five cubes and then repaired four times by five, 2.5 s apart.
class TestVehicles : public engine::Component {
    ENGINE_COMPONENT(TestVehicles)
public:
    static constexpr float kFirstHitDelay = 1.5f;
    static constexpr float kHitInterval = 2.5f;
    static constexpr int kCubesPerStep = 5;

    TestVehicles();
    void Awake() override;
    void Start() override;

    /// One step: a hit while the destruction goes on, then a repair while the restoration goes on, then stop.
    void hitInvoker();
    /// Repairs the three cars by 5, 10 and 15 cubes.
    void restoreInvoke();
    /// The hit position as a red sphere.
    void OnDrawGizmos() const;

    engine::Ref<DestructibleVehicle> vehicle;
    engine::Ref<DestructibleVehicle> vehicle_2;
    engine::Ref<DestructibleVehicle> vehicle_3;
    engine::Vector3 _hitPosition;
    float _destructionProgress = 0.25f;
    float _restorationProgress = 0.25f;
};

}  // namespace velmora
