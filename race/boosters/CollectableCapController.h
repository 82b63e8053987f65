#pragma once
#include <memory>

#include "engine/core/Ref.h"
#include "race/flow/RaceManagerCap.h"

/// A collectable cap: only the player's car takes it, before the finish; it then shoots up, glows and vanishes.
class CollectableCapController : public RaceManagerCap {
    ENGINE_COMPONENT(CollectableCapController)
public:
    CollectableCapController() = default;
    CollectableCapController(const CollectableCapController& other);

    /// The cap model (authored; the child "Cap" when unset).
    engine::Ref<engine::Transform> _capTransform;
    float _collectTime = 0.55f;
    bool _isCollected = false;
    engine::Ref<engine::Collider> _collider;
    std::shared_ptr<engine::Material> _iconMaterial;
    std::shared_ptr<engine::Material> _capMaterial;

    /// Phase of the cap's bobbing and spin, in radians.
    float AnimPhase() const { return _animPhase; }
    void SetAnimPhase(float value) { _animPhase = value; }

    /// Takes the cap; once only.
    void Collect();
    bool isCollected() const { return _isCollected; }

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    float _animPhase = 0.0f;
};
