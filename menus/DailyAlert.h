#pragma once
#include "data/Level.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "menus/DailyAlertMenu.h"

namespace velmora {

/// Scene controller of "DailyAlert", the feedback screen shown instead of the garage while the settings'
/// test switch is on: a slowly turning stand of cars under the feedback panel.
class DailyAlert : public Level {
    ENGINE_COMPONENT(DailyAlert)
public:
    static constexpr float kStartAngle = 155.0f;
    static constexpr float kStep = 0.5f;
    static constexpr float kSmoothing = 15.0f;

    DailyAlert() = default;
    DailyAlert(const DailyAlert&) = default;
    ~DailyAlert() override = default;

    /// The menu of the live daily alert scene, or null in any other scene.
    static DailyAlertMenu* menuOfScene();

    void Awake() override;
    void Start() override;
    void Update() override;

    DailyAlertMenu* menu() const { return _menu.get(); }
    float scroll() const { return _scroll; }

    engine::Ref<DailyAlertMenu> _menu;
    engine::Ref<engine::Transform> _standTransform;
    engine::Ref<engine::GameObject> _vehicles;
    engine::Ref<engine::GameObject> _wrench;

private:
    float _scroll = kStartAngle;
};

}  // namespace velmora
