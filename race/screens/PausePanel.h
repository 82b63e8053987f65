#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/events/CustomEvent.h"
#include "race/screens/ConfirmationPanel.h"
#include "race/screens/TrafficLights.h"

/// The race menu's strip at "Panel/PausePanel": the start countdown, the pause button, the pause menu (resume,
/// quit, retire) and the two dialogs. Pausing freezes the game at time scale 0; the countdown, the click guard
/// and the dialogs run on unscaled time.
class PausePanel : public engine::Component {
    ENGINE_COMPONENT(PausePanel)
public:
    static constexpr float kClickInterval = 0.65f;
    static constexpr float kFadeTime = 0.35f;

    PausePanel();
    PausePanel(const PausePanel& other);

    engine::Ref<TrafficLights> _trafficLights;
    engine::Ref<engine::Transform> _pauseTransform;
    engine::Ref<ConfirmationPanel> _quitConfirmation;
    engine::Ref<ConfirmationPanel> _retireConfirmation;
    /// Unscaled seconds since the last accepted guarded click; the first click passes.
    float _eventInvalidateInterval;
    bool _isForcePause = false;

    bool visible() const;
    void setVisible(bool value);
    /// The write-only `pause` property: refused while a countdown runs or a dialog is open.
    void setPause(bool value);
    /// The same by name, as the race level calls it: "True" or "False".
    void pause(const std::string& value) { setPause(value == "True"); }
    void forcePause() { _isForcePause = true; }

    void pauseButtonClick();
    void resumeButtonClick();
    void quitButtonClick();
    void retireButtonClick();

    void invalidateInputAction();
    bool invalidateEvent();

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void registerMethods();
    bool isCountingDown() const;
    bool isDialogOpen() const;
    void requestPause(bool value);
    void openDialog(ConfirmationPanel* dialog);
    void onStartComplete();
    void onPauseComplete();
    void onQuitConfirmationEvent(ConfirmationPanel::ActionType type);
    void onRetireConfirmationEvent(ConfirmationPanel::ActionType type);
    void leaveAfterFade(bool retire);
    void onQuitFadeComplete(cobrill::CustomEvent& event);
    void onRetireFadeComplete(cobrill::CustomEvent& event);
    void setPauseButtonVisible(bool value);
};
