#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "menus/SeasonRewardPanel.h"

namespace cobrill {
class CustomEvent;
}

namespace velmora {

/// The daily bonus scene's buttons (collect bonus, collect reward, next) and its season panel.
class DailyBonusMenu : public engine::Component {
    ENGINE_COMPONENT(DailyBonusMenu)
public:
    DailyBonusMenu();
    DailyBonusMenu(const DailyBonusMenu&) = default;

    void Awake() override;

    void collectBonusButtonClick();
    void collectRewardButtonClick();
    void nextButtonClick();
    void onScreenFadeNextComplete(cobrill::CustomEvent& event);
    /// "SpinWheel" while the won season's award car waits, else "Garage".
    static const char* NextScene();

    SeasonRewardPanel* seasonRewardPanel() const { return _seasonRewardPanel.get(); }
    engine::Button* collectButton() const { return _collectButton.get(); }
    engine::Button* rewardButton() const { return _rewardButton.get(); }
    engine::Button* nextButton() const { return _nextButton.get(); }

private:
    void collect(engine::Button* pressed);

    engine::Ref<SeasonRewardPanel> _seasonRewardPanel;
    engine::Ref<engine::Button> _collectButton;
    engine::Ref<engine::Button> _rewardButton;
    engine::Ref<engine::Button> _nextButton;
};

}  // namespace velmora
