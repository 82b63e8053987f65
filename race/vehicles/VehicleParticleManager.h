#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

/// Keeps the debris of every car of the race: one object for each cube missing from any car, plus the
/// driver and wheel parts of exploded cars.
class VehicleParticleManager : public engine::Component {
    ENGINE_COMPONENT(VehicleParticleManager)
public:
    static VehicleParticleManager* instance();
    static bool hasInstance() { return static_cast<bool>(_instance); }

    /// Oldest first.
    std::vector<engine::Ref<engine::GameObject>> _particleList;
    std::vector<engine::Ref<engine::GameObject>> _spareList;

    void addParticle(engine::GameObject* particle, const engine::Vector3& position, const engine::Quaternion& rotation,
                     const engine::Vector3& localScale);
    void addSpare(engine::GameObject* particle, const engine::Vector3& position, const engine::Quaternion& rotation,
                  const engine::Vector3& localScale);
    engine::GameObject* extractSpare(engine::GameObject* spareObject);
    /// The newest `count` debris objects, in list order.
    std::vector<engine::GameObject*> extractParticles(int count);

    void Awake() override;
    void OnDestroy() override;

private:
    void place(engine::GameObject* particle, const engine::Vector3& position, const engine::Quaternion& rotation,
               const engine::Vector3& localScale);
    static engine::Ref<VehicleParticleManager>& _instance;
};
