/*
 * Shows a chosen coin pack for confirmation and, on OK, trades beads for coins. The open overload
 * keeps the identifier, amount and price in fields, because okButtonClick takes no arguments and
 * pays from them. After paying, the panel closes and passes the pack and the new balance to the
 * gratitude panel.
 */
#include "menus/CoinsBankConfirmationPanel.h"

#include <cstdint>

#include "data/Level.h"
#include "data/SettingManager.h"
#include "data/SoundPlayer.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Formatter.h"
#include "engine/ui/Text.h"
#include "framework/locale/LocaleManager.h"
#include "framework/utils/NumberFormatter.h"
#include "menus/BankGratitudePanel.h"
#include "menus/ShowroomMenu.h"
#include "menus/TopBar.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

namespace {
std::string amountText(int v) { return cobrill::NumberFormatter::format(static_cast<std::int64_t>(v)); }

void setText(const engine::Component& owner, const char* path, const std::string& value) {
    if (auto* text = engine::ChildLookup::Get<engine::Text>(owner, path)) text->SetText(value);
}
}  // namespace

CoinsBankConfirmationPanel::CoinsBankConfirmationPanel() {
    RegisterMethod<CoinsBankConfirmationPanel>("okButtonClick", &CoinsBankConfirmationPanel::okButtonClick);
}

void CoinsBankConfirmationPanel::open(const std::string& identifier, int amount, int price) {
    Panel::open();
    _identifier = identifier;
    _amount = amount;
    _price = price;
    // Shows the child named exactly like the identifier and hides its siblings, so pack
    // identifiers and object names have to agree. Without a match every item is hidden.
    if (engine::Transform* items = engine::ChildLookup::Find(*this, "Content/Items"))
        for (engine::Transform* child : items->children()) child->gameObject()->SetActive(child->gameObject()->name() == identifier);
    setText(*this, "Content/PurchaseText",
            engine::Formatter::Format(cobrill::LocaleManager::getString("bank_coins_confirmation", true), amountText(amount)));
    setText(*this, "Content/OkButton/Label/Label", amountText(price));
    if (auto* bar = showroomMenu()->topBar()) bar->setTitle(cobrill::LocaleManager::getString("bank_label", true));
}

void CoinsBankConfirmationPanel::okButtonClick() {
    SoundPlayer::instance()->play("ButtonClick");
    SettingData& data = SettingManager::data();
    // Subtracts without testing the balance, so the caller has to compare beads with the price
    // before opening this panel, as CoinsBankPanel::itemClick does.
    data.setBeads(data.beads() - _price);
    data.setCoins(data.coins() + _amount);
    AnalyticsDecorator::instance().sourceCoins(_amount, _identifier);
    AnalyticsDecorator::instance().sinkBeads(_price, _identifier);
    // Comes after both balances have changed, so Level receives the final figures.
    Level::instance()->setBeads(data.beads());
    Level::instance()->setCoins(data.coins());
    close();
    // The cast gives null for a missing panel or one of another type; the thanks are then skipped
    // and the purchase stands.
    if (auto* thanks = dynamic_cast<BankGratitudePanel*>(showroomMenu()->coinsBankGratitudePanel()))
        thanks->open(_identifier, data.coins(), _amount);
}

ENGINE_REGISTER_COMPONENT(CoinsBankConfirmationPanel) {
    type.base<Panel>()
        .child("Content/Items")
        .child("Content/PurchaseText", "Text")
        .child("Content/OkButton/Label/Label", "Text");
}

}  // namespace velmora
