#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

/// The start lights of the pause panel, on unscaled time: the menu buttons shrink away, then each light grows
/// in turn with its beep, then `onCompleteEvent`. The same object shows the pause menu's buttons.
class TrafficLights : public engine::Component {
    ENGINE_COMPONENT(TrafficLights)
public:
    /// Longest step a frame honours, so a slow device counts down slower instead of skipping lights.
    static constexpr float kMaxStep = 0.035f;

    engine::Event<> onCompleteEvent;
    engine::Ref<engine::Transform> _whiteLineTransform;
    engine::Ref<engine::Transform> _buttonLineTransform;
    engine::Ref<engine::Transform> _colorLineTransform;
    std::vector<engine::Ref<engine::Transform>> _lightTransforms;
    std::vector<engine::Ref<engine::Transform>> _buttonTransforms;
    /// -1 = no light running.
    int32_t _currentLightIndex = -1;
    float _alphaLerp = 0.0f;
    float _delay = 0.0f;

    void Awake() override;
    void Update() override;

    /// Shows the lights and starts the countdown.
    void activate();
    void deactivate();
    /// Shows the pause menu's buttons instead of the lights.
    void pause();
    void reset();

private:
    void findParts();
    void completeCountdown();
};
