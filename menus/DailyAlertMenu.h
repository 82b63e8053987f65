#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "menus/DailyAlertPanel.h"
#include "menus/ExcitementPanel.h"

namespace cobrill {
class CustomEvent;
}

namespace velmora {

/// The daily alert scene's menu: its two panels and the way on to the garage.
class DailyAlertMenu : public engine::Component {
    ENGINE_COMPONENT(DailyAlertMenu)
public:
    static constexpr float kFadeTime = 0.35f;

    DailyAlertMenu();
    DailyAlertMenu(const DailyAlertMenu&) = default;

    void Awake() override;
    /// Fades out and loads "Garage".
    void nextButtonClick();
    void onScreenFadeNextComplete(cobrill::CustomEvent& event);

    DailyAlertPanel* dailyAlertPanel() const { return _dailyAlertPanel.get(); }
    ExcitementPanel* excitementPanel() const { return _excitementPanel.get(); }

    engine::Ref<DailyAlertPanel> _dailyAlertPanel;
    engine::Ref<ExcitementPanel> _excitementPanel;
};

}  // namespace velmora
