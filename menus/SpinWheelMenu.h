#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "menus/DailyBonusBabbleMenu.h"
#include "menus/SpinWheel.h"
#include "race/screens/TutorialToast.h"

namespace cobrill {
class CustomEvent;
}

namespace velmora {

/// The prize wheel's buttons: start, claim and pay out the prize, then on to the garage or, with the first
/// car, to the tutorial race.
class SpinWheelMenu : public engine::Component {
    ENGINE_COMPONENT(SpinWheelMenu)
public:
    static constexpr float kTutorialDelay = 2.5f;
    static constexpr float kBubbleDelay = 0.25f;
    static constexpr float kConfettiDelay = 0.5f;
    static constexpr float kConfettiTime = 3.0f;
    static constexpr float kFadeTime = 0.8f;
    static constexpr const char* kTutorialTrack = "01-tutorial";

    SpinWheelMenu();
    SpinWheelMenu(const SpinWheelMenu&) = default;

    void Awake() override;
    void Start() override;

    void StartButtonClick();
    void ClaimButtonClick();
    void onWinPrize(std::string prize);
    void onScreenFadeComplete(cobrill::CustomEvent& event);

    engine::Ref<SpinWheel> _spinWheel;
    engine::Ref<DailyBonusBabbleMenu> _babbleMenu;
    engine::Ref<TutorialToast> _tutorialToast;
    std::string _prizeCarName;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Button> _startButton;
    bool _isfirstStart = false;

private:
    engine::Routine closing();
    void fadeOut();
    /// The season whose award is on the wheel (the one before the player's current season).
    static void pickSeason();
    bool _leaving = false;
};

}  // namespace velmora
