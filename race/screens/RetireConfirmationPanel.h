#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "race/screens/ConfirmationPanel.h"

/// The retire dialog: one part for a player with charges left (retire restarts the race), another for an
/// empty battery. The battery can fill while the dialog is open, so the choice is refreshed every second.
class RetireConfirmationPanel : public ConfirmationPanel {
    ENGINE_COMPONENT(RetireConfirmationPanel)
public:
    static constexpr float kRefreshInterval = 1.0f;

    engine::Ref<engine::Transform> _chargeTransform;
    engine::Ref<engine::Transform> _retireTransform;
    /// The battery display of `_chargeTransform`'s child "Icon" (a garage component, so held untyped here).
    engine::Ref<engine::Component> _battery;
    float _delayTime = 0.0f;

    void Awake() override;
    void Update() override;
    void open() override;

private:
    void choosePart();
};
