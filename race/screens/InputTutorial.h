#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/input/ControlController.h"
#include "race/screens/TutorialToast.h"

namespace engine {
class Collider;
}

/// Trigger volume of the tutorial track: shows the player's controls and the steering lesson for the current
/// control scheme; closing the lesson stops the controls' highlights.
class InputTutorial : public engine::Component {
    ENGINE_COMPONENT(InputTutorial)
public:
    engine::Ref<velmora::ControlController> _inputController;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnDestroy() override;

private:
    void onToastHide();
    engine::Ref<TutorialToast> _toast;
};
