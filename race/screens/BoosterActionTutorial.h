#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/input/ControlController.h"
#include "race/screens/TutorialToast.h"

namespace engine {
class Collider;
}
class ElementAccentuator;

/// Trigger volume of the tutorial track: the booster lesson. It has no close button: the frozen game goes on
/// when the player fires the booster (or, on the desktop, leaves the lesson with Escape).
class BoosterActionTutorial : public engine::Component {
    ENGINE_COMPONENT(BoosterActionTutorial)
public:
    engine::Ref<velmora::ControlController> _inputController;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;

    /// Whether a collider belongs to the player's car; every lesson trigger acts only for it, since opponents
    /// start ahead of the player and would freeze the game with a lesson the player is nowhere near.
    static bool isPlayerCar(engine::Collider* other);

private:
    void onAction();
    /// The lesson is over however the toast went: firing later must not hide the toast again.
    void onToastHide();
    void detach();

    engine::Ref<TutorialToast> _toast;
    engine::Ref<ElementAccentuator> _accentuator;
    /// The scheme's handler before the lesson attached its own, called first and put back on detach.
    std::function<void()> _previousOnAction;
    velmora::Control* _scheme = nullptr;
    std::shared_ptr<velmora::Control> _schemeHold;
};
