/*
 * Shows the notice that beads are short and, on OK, replaces itself with the beads bank. Opening
 * sets the title bar and reports the event to analytics.
 */
#include "menus/BeadsBankInsufficientFundsPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

BeadsBankInsufficientFundsPanel::BeadsBankInsufficientFundsPanel() {
    RegisterMethod<BeadsBankInsufficientFundsPanel>("okButtonClick", &BeadsBankInsufficientFundsPanel::okButtonClick);
}

void BeadsBankInsufficientFundsPanel::open() {
    Panel::open();
    if (auto* bar = showroomMenu()->topBar())
        bar->setTitle(cobrill::LocaleManager::getString("bank_beads_insufficient_funds_label", true));
    AnalyticsDecorator::instance().insufficientBeadsOpen();
}

void BeadsBankInsufficientFundsPanel::okButtonClick() {
    close();
    // The bank is opened through the virtual Panel::open, so its own override runs. Without a
    // beads bank, the button only closes this panel.
    if (Panel* bank = showroomMenu()->beadsBankPanel()) bank->open();
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(BeadsBankInsufficientFundsPanel) { type.base<Panel>(); }

}  // namespace velmora
