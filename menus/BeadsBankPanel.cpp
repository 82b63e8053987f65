/*
 * Runs the purchase of bead packs from tap to credited balance. A tap subscribes to the store's
 * purchase event and starts the purchase; the answer unsubscribes, credits the beads and opens the
 * thank-you panel. Purchases left over in the store take a second path through creditUnclaimed,
 * which runs on each open. Both paths meet in credit, the one place here that changes the balance.
 */
#include "menus/BeadsBankPanel.h"

#include "data/Level.h"
#include "data/SettingManager.h"
#include "engine/content/ChildLookup.h"
#include "engine/content/ComponentRegistration.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/BusyIndicator.h"
#include "menus/BankGratitudePanel.h"
#include "menus/BankItemRenderer.h"
#include "menus/ShowroomMenu.h"
#include "services/analytics/AnalyticsDecorator.h"
#include "services/store/StoreKitDecorator.h"

namespace velmora {

// Looks only at the direct children of "Items" and returns the first tile whose identifier matches
// exactly, or null when there is none.
BankItemRenderer* BeadsBankPanel::tile(const std::string& identifier) const {
    engine::Transform* items = engine::ChildLookup::Find(*this, "Items");
    if (items == nullptr) return nullptr;
    for (engine::Transform* child : items->children())
        if (auto* item = child->gameObject()->GetComponent<BankItemRenderer>(); item != nullptr && item->identifier == identifier)
            return item;
    return nullptr;
}

void BeadsBankPanel::open() {
    BankPanel::open();
    StoreKitDecorator& store = StoreKitDecorator::instance();
    // Prices come from the store, so until it is initialised the tiles keep the text they already
    // have.
    if (store.isInitialized()) {
        if (engine::Transform* items = engine::ChildLookup::Find(*this, "Items"))
            for (engine::Transform* child : items->children())
                if (auto* item = child->gameObject()->GetComponent<BankItemRenderer>())
                    item->setPriceText(store.getProductLocalizedPrice(item->identifier));
    }
    AnalyticsDecorator::instance().bankBeadsOpen();
    creditUnclaimed();
}

void BeadsBankPanel::itemClick(BankItemRenderer* item) {
    BankPanel::itemClick(item);
    if (item == nullptr) return;
    AnalyticsDecorator::instance().bankBeadsClick(item->identifier);
    StoreKitDecorator& store = StoreKitDecorator::instance();
    // One purchase at a time: a tap during a running purchase is reported to analytics but adds no
    // second subscription.
    if (!store.isInitialized() || store.isPurchaseInProgress()) return;
    // The spinner also holds back taps, so the player cannot leave the garage while the store decides.
    engine::BusyIndicator::Show();
    // Subscribed before purchase is called, so an answer given during that call is not missed.
    store.onPurchaseEvent.Add(this, &BeadsBankPanel::onPurchaseComplete);
    store.purchase(item->identifier, item->amount);
}

// Updates the saved balance first and then copies the new total to the running level, so both show
// the same number.
void BeadsBankPanel::credit(const std::string& identifier, int amount) {
    SettingData& data = SettingManager::data();
    data.setBeads(data.beads() + amount);
    AnalyticsDecorator::instance().sourceBeads(amount, identifier);
    // Paid with real money: on disk before the store is told the pack was delivered.
    SettingManager::instance().flush();
    Level::instance()->setBeads(data.beads());
}

void BeadsBankPanel::onPurchaseComplete(bool success, const std::string& identifier, int amount) {
    BankPanel::onPurchaseComplete(success, identifier, amount);
    // Undoes the Add made in itemClick. It comes before the success check, so a failed purchase
    // also drops the subscription and the spinner.
    StoreKitDecorator::instance().onPurchaseEvent.Remove(this, &BeadsBankPanel::onPurchaseComplete);
    engine::BusyIndicator::Hide();
    if (!success) {
        engine::Log::Info("Purchase fails.");
        return;
    }
    credit(identifier, amount);
    close();
    // The balance is read after credit, so the panel shows the total with this pack included.
    if (auto* thanks = dynamic_cast<BankGratitudePanel*>(showroomMenu()->beadsBankGratitudePanel()))
        thanks->open(identifier, SettingManager::data().beads(), amount);
}

int BeadsBankPanel::creditUnclaimed() {
    StoreKitDecorator& store = StoreKitDecorator::instance();
    if (!store.isInitialized()) return 0;
    int added = 0;
    // A local copy, so the loop does not depend on the store's own list while completeUnclaimed is
    // called inside it.
    const std::vector<std::string> pending = store.unclaimedPurchases();
    for (const std::string& id : pending) {
        BankItemRenderer* item = tile(id);
        // The amount is known only from the tile. Without one the purchase stays unclaimed in the
        // store and is tried again on the next call.
        if (item == nullptr) {
            engine::Log::Warning("BeadsBankPanel: no tile sells the unclaimed purchase '" + id + "'.");
            continue;
        }
        credit(id, item->amount);
        store.completeUnclaimed(id);
        added += item->amount;
    }
    // For example, two pending packs whose tiles give 50 and 120 return 170; a pack without a tile
    // adds nothing.
    return added;
}

ENGINE_REGISTER_COMPONENT(BeadsBankPanel) { type.base<BankPanel>().child("Items"); }

}  // namespace velmora
