/*
 * Runs the booster lesson once the player's car enters the trigger: it shows the toast, reveals
 * and highlights the booster button, and wraps the scheme's onAction so that firing ends the
 * lesson. The end comes through onAction or onToastHide, and both clear _scheme, which doubles as
 * the mark that the lesson is still running. _schemeHold keeps the scheme alive for as long as
 * that raw pointer is set.
 */
#include "race/screens/BoosterActionTutorial.h"

#include "data/SettingData.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Application.h"
#include "race/ai/AI.h"
#include "race/screens/ElementAccentuator.h"
#include "race/vehicles/Car.h"
#include "race/vehicles/Obstacle.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace {
constexpr auto kSlide = velmora::SettingData::TutorialSlide::BoosterPractise;
}

bool BoosterActionTutorial::isPlayerCar(engine::Collider* other) {
    // The AI is sought on the collider, then on its rigidbody's object, then up the parents, so a
    // collider on a child part still counts as the car.
    AI* ai = other->GetComponent<AI>();
    if (ai == nullptr && other->attachedRigidbody() != nullptr) ai = other->attachedRigidbody()->GetComponent<AI>();
    if (ai == nullptr) ai = other->GetComponentInParent<AI>();
    return ai != nullptr && ai->isPlayer;
}

void BoosterActionTutorial::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) return;
    engine::Log::Info("BoosterActionTutorial::OnTriggerEnter(): " + other->name());
    if (!other->CompareTag("Car") || !isPlayerCar(other)) return;
    const char* slideName = velmora::SettingData::TutorialSlideName(kSlide);
    TutorialToast* toast = TutorialToast::race();
    // The phone's wording names the booster button; the keyboard's names space.
    std::string key = std::string("tutorial_") + slideName;
    // Off the phones SchemeName returns "Keyboard", so the key ends in "_Keyboard".
    if (!engine::Application::isMobilePlatform()) key += std::string("_") + velmora::ControlController::SchemeName();
    if (toast != nullptr) {
        toast->show(key, 0.0f, true, false);
        toast->onHide.Add(this, &BoosterActionTutorial::onToastHide);
    }
    _toast = toast;
    velmora::ControlController* controller = _inputController.get();
    std::shared_ptr<velmora::Control> scheme = controller != nullptr ? controller->curControl : nullptr;
    if (scheme) {
        if (engine::RectTransform* button = scheme->_action.get()) {
            // ControlController hides this button on the tutorial track, so it has to be switched
            // on before it can be highlighted.
            button->gameObject()->SetActive(true);
            _accentuator = button->gameObject()->GetComponent<ElementAccentuator>();
            if (auto* accentuator = _accentuator.get()) accentuator->play();
        }
        _schemeHold = scheme;
        _scheme = scheme.get();
        _previousOnAction = scheme->onAction;
        engine::Ref<BoosterActionTutorial> self(this);
        // The earlier handler is captured by value, so it is still called after the lesson object
        // is gone; the lesson itself is reached through a Ref that is tested first.
        scheme->onAction = [self, previous = _previousOnAction] {
            if (previous) previous();
            // Once the lesson is over this stays a plain pass-through: a handler cannot safely replace itself.
            if (auto* lesson = self.get(); lesson != nullptr && lesson->_scheme != nullptr) lesson->onAction();
        };
    }
    velmora::AnalyticsDecorator::instance().proceedTutorial(slideName, false);
    // Switching the trigger off keeps the lesson from starting twice. The rest of it runs from the
    // callbacks attached above.
    gameObject()->SetActive(false);
}

void BoosterActionTutorial::onAction() {
    // Cleared before the toast is hidden; if hiding raises onHide, onToastHide merely repeats
    // these resets.
    _scheme = nullptr;
    _schemeHold.reset();
    if (auto* accentuator = _accentuator.get()) accentuator->_isLooped = false;
    if (auto* toast = _toast.get()) toast->hide();
    // The slide was reported with false on entry; true is sent only here, so a toast that closes
    // without the booster being fired sends no second report.
    velmora::AnalyticsDecorator::instance().proceedTutorial(velmora::SettingData::TutorialSlideName(kSlide), true);
}

void BoosterActionTutorial::onToastHide() {
    if (auto* toast = _toast.get()) toast->onHide.Remove(this, &BoosterActionTutorial::onToastHide);
    // The scheme's handler stays a pass-through from here on (it may be the caller).
    _scheme = nullptr;
    _schemeHold.reset();
    if (auto* accentuator = _accentuator.get()) accentuator->_isLooped = false;
}

void BoosterActionTutorial::detach() {
    // Once the lesson is over there is nothing to restore, as the wrapper by then just forwards to
    // the earlier handler.
    if (_scheme == nullptr) return;
    // The local pointer keeps the scheme alive until its handler has been put back.
    auto scheme = std::move(_schemeHold);
    _scheme = nullptr;
    scheme->onAction = std::move(_previousOnAction);
}

void BoosterActionTutorial::OnDestroy() {
    if (auto* toast = _toast.get()) toast->onHide.Remove(this, &BoosterActionTutorial::onToastHide);
    detach();
}

ENGINE_REGISTER_COMPONENT(BoosterActionTutorial) {
    type.field("_inputController", &BoosterActionTutorial::_inputController);
}
