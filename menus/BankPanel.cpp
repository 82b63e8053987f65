/*
 * Holds what the banks share: the title on open, the click sound and a log line for a finished
 * purchase. Derived banks override these methods and call the base version first, then add their
 * own work.
 */
#include "menus/BankPanel.h"

#include "data/SoundPlayer.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/Log.h"
#include "framework/locale/LocaleManager.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"

namespace velmora {

void BankPanel::open() {
    Panel::open();
    if (auto* bar = showroomMenu()->topBar()) bar->setTitle(cobrill::LocaleManager::getString("bank_label", true));
    applyLocale();
}

// The tile is ignored here, so a null item is fine at this level.
void BankPanel::itemClick(BankItemRenderer*) { SoundPlayer::instance()->play("ButtonClick"); }

void BankPanel::onPurchaseComplete(bool success, const std::string& identifier, int amount) {
    engine::Log::Info(std::string("BankPanel::onPurchaseComplete(): success=") + (success ? "True" : "False") +
                      ", identifier=" + identifier + ", amount=" + std::to_string(amount));
}

ENGINE_REGISTER_COMPONENT(BankPanel) { type.base<Panel>(); }

}  // namespace velmora
