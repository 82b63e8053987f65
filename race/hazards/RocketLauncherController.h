#pragma once
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include "race/flow/RaceManager.h"

class Car;

/// A turret that turns while seen and, once a second, fires a homing rocket from its rack at the first racer
/// (in race order) near its aim point; it reloads for 8 calls after each shot and stops when the rack is empty.
class RocketLauncherController : public engine::Component {
    ENGINE_COMPONENT(RocketLauncherController)
public:
    RocketLauncherController();

    static constexpr float kAimDistance = 11.0f;
    static constexpr float kAimRadius = 6.0f;
    static constexpr int kReloadCalls = 8;
    /// Support turn in degrees per second while visible.
    static constexpr float kTurnSpeed = 25.0f;

    /// Arms a pooled "Rocket" the launcher has placed on its rack pose, with no shooter and `target` to home
    /// on. The booster library sets this to its projectile's activate.
    static inline std::function<void(engine::GameObject* rocket, Car* target)> activateRocket;

    /// Height added to the aim point.
    float targetLevel = 0.0f;
    engine::Ref<engine::Transform> _supportTransform;
    engine::Ref<engine::Transform> _launcherTransform;
    /// The launcher and everything below it in hierarchy order; entries 1 onwards are the rockets on the rack.
    std::vector<engine::Ref<engine::Transform>> _rocketTransforms;
    int _rocketIndex = 1;
    int _reloadCounter = 0;
    /// The race whose live racer list (re-sorted in place) is searched.
    engine::Ref<RaceManager> _racerList;

    void fire(Car* car);
    void updateInvoker();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};
