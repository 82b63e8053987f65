#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "race/screens/TutorialToast.h"

namespace velmora {

/// The garage's upgrade hint: shown between the first finished race and the first bought upgrade.
class ShowroomTutorial : public engine::Component {
    ENGINE_COMPONENT(ShowroomTutorial)
public:
    static constexpr float kShowDelay = 1.5f;

    void Start() override;
    /// Called after every bought upgrade; only the first one counts.
    void vehicleUpgradeComplete();

private:
    engine::Ref<TutorialToast> _tutorialToast;
};

}  // namespace velmora
