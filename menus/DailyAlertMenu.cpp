/*
 * Hides both panels on waking and leaves the scene in two steps: a click starts a screen fade, and
 * the end of that fade loads the garage. The overlay's COMPLETE event links the two, so the scene
 * changes only once the fade has reported back.
 */
#include "menus/DailyAlertMenu.h"

#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/events/CustomEvent.h"
#include "framework/events/Function.h"
#include "framework/overlay/ScreenOverlay.h"
#include "menus/DailyAlertPanel.h"
#include "menus/ExcitementPanel.h"

namespace velmora {

DailyAlertMenu::DailyAlertMenu() { RegisterMethod<DailyAlertMenu>("nextButtonClick", &DailyAlertMenu::nextButtonClick); }

void DailyAlertMenu::Awake() {
    if (DailyAlertPanel* p = _dailyAlertPanel.get()) p->gameObject()->SetActive(false);
    if (ExcitementPanel* p = _excitementPanel.get()) p->gameObject()->SetActive(false);
}

void DailyAlertMenu::nextButtonClick() {
    cobrill::ScreenOverlay* overlay = cobrill::ScreenOverlay::instance();
    // Subscribed before the fade starts, so its completion cannot be missed.
    overlay->addEventListener(cobrill::CustomEvent::COMPLETE,
                              cobrill::Function(this, &DailyAlertMenu::onScreenFadeNextComplete));
    overlay->fadeIn(kFadeTime, 0.0f, true);
}

void DailyAlertMenu::onScreenFadeNextComplete(cobrill::CustomEvent&) {
    // The overlay is reached through a shared instance and other fades use the same event, so the
    // listener is taken off before the scene changes.
    cobrill::ScreenOverlay::instance()->removeEventListener(
        cobrill::CustomEvent::COMPLETE, cobrill::Function(this, &DailyAlertMenu::onScreenFadeNextComplete));
    engine::SceneManager::LoadScene("Garage");
}

ENGINE_REGISTER_COMPONENT(DailyAlertMenu) {
    type.field("_dailyAlertPanel", &DailyAlertMenu::_dailyAlertPanel)
        .field("_excitementPanel", &DailyAlertMenu::_excitementPanel);
}

}  // namespace velmora
