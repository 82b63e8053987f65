/*
 * Tells the player that coins are short, reports each opening to analytics and leads to the coins
 * bank on OK. The title is set after Panel::open, so it replaces one that the base may have set.
 */
#include "menus/CoinsBankInsufficientFundsPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

CoinsBankInsufficientFundsPanel::CoinsBankInsufficientFundsPanel() {
    RegisterMethod<CoinsBankInsufficientFundsPanel>("okButtonClick", &CoinsBankInsufficientFundsPanel::okButtonClick);
}

void CoinsBankInsufficientFundsPanel::open() {
    Panel::open();
    if (auto* bar = showroomMenu()->topBar())
        bar->setTitle(cobrill::LocaleManager::getString("bank_coins_insufficient_funds_label", true));
    AnalyticsDecorator::instance().insufficientCoinsOpen();
}

void CoinsBankInsufficientFundsPanel::okButtonClick() {
    // Closes this panel before the bank opens, so the bank's opening comes last and isn't followed
    // by this close.
    close();
    if (Panel* bank = showroomMenu()->coinsBankPanel()) bank->open();
    SoundPlayer::instance()->play("ButtonClick");
}

ENGINE_REGISTER_COMPONENT(CoinsBankInsufficientFundsPanel) { type.base<Panel>(); }

}  // namespace velmora
