#pragma once
#include "data/SettingData.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"

namespace velmora {

/// The settings' control-scheme page; the race reads the scheme when it builds the player's input.
class ControlsContent : public engine::Component {
    ENGINE_COMPONENT(ControlsContent)
public:
    ControlsContent();
    ControlsContent(const ControlsContent&) = default;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void touchButtonClick();
    void steeringWheelButtonClick();
    void swipeButtonClick();

private:
    void choose(SettingData::ControlType type);

    engine::Ref<engine::Toggle> _touchToggle;
    engine::Ref<engine::Toggle> _steeringWheelToggle;
    engine::Ref<engine::Toggle> _joystickToggle;
};

}  // namespace velmora
