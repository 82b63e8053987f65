/*
 * Opens the control lesson when the player's car enters the trigger. Any collider brings up the
 * controls, but only the player's car goes on to show the toast, report the slide and switch this
 * object off. When the toast hides, onToastHide stops the blinking on the current scheme's
 * elements and reports the slide again, this time with true.
 */
#include "race/screens/InputTutorial.h"

#include "data/SettingManager.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "race/screens/BoosterActionTutorial.h"
#include "race/screens/ElementAccentuator.h"
#include "race/vehicles/Car.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace {
constexpr auto kSlide = velmora::SettingData::TutorialSlide::InputPractise;
}

void InputTutorial::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) return;
    engine::Log::Info("InputTutorial::OnTriggerEnter(): " + other->name());
    if (auto* controller = _inputController.get()) controller->ShowControls(true);
    if (!other->CompareTag("Car") || !BoosterActionTutorial::isPlayerCar(other)) return;
    const char* slideName = velmora::SettingData::TutorialSlideName(kSlide);
    const char* control = velmora::ControlController::SchemeName();
    if (TutorialToast* toast = TutorialToast::race()) {
        // The name joins slide and scheme, so it differs for each control scheme.
        toast->show(std::string("tutorial_") + slideName + "_" + control, 0.0f, true, true);
        _toast = toast;
        toast->onHide.Add(this, &InputTutorial::onToastHide);
    }
    velmora::AnalyticsDecorator::instance().proceedTutorial(slideName, false);
    // Switched off, not destroyed: the trigger is spent, but the toast still has to call
    // onToastHide.
    gameObject()->SetActive(false);
}

void InputTutorial::onToastHide() {
    // Unsubscribes first, so a later hiding of the same toast does not run this again.
    if (auto* toast = _toast.get()) toast->onHide.Remove(this, &InputTutorial::onToastHide);
    velmora::ControlController* controller = _inputController.get();
    velmora::Control* scheme = controller != nullptr ? controller->controls() : nullptr;
    if (scheme != nullptr && scheme->RootTransform) {
        for (ElementAccentuator* accentuator : scheme->RootTransform->GetComponentsInChildren<ElementAccentuator>(true)) {
            // Disabled as well, because forceStop leaves the phase mid-cycle and the next Update
            // could paint the overlay again.
            accentuator->SetEnabled(false);
            accentuator->forceStop();
        }
    }
    velmora::AnalyticsDecorator::instance().proceedTutorial(velmora::SettingData::TutorialSlideName(kSlide), true);
}

void InputTutorial::OnDestroy() {
    // Covers destruction while the toast is still open.
    if (auto* toast = _toast.get()) toast->onHide.Remove(this, &InputTutorial::onToastHide);
}

ENGINE_REGISTER_COMPONENT(InputTutorial) { type.field("_inputController", &InputTutorial::_inputController); }
