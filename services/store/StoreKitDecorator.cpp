/*
 * Carries a purchase from the tap to the store and back. purchase() records the product and amount
 * and starts the store; a later callback ends the running purchase and raises onPurchaseEvent. A
 * success is confirmed to the store only after a listener has heard it; otherwise its id waits in
 * _unclaimed until completeUnclaimed is called. Nothing can be priced or bought until
 * OnInitialized has supplied the controller.
 */
#include "services/store/StoreKitDecorator.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/sdk/store/Store.h"
#include "engine/sdk/store/StoreController.h"
#include "engine/sdk/store/StoreExtensions.h"
#include "services/analytics/AnalyticsDecorator.h"

namespace velmora {

using engine::Log;
using engine::sdk::Product;
using engine::sdk::ProductDefinition;
using engine::sdk::ProductType;
using engine::sdk::ReasonName;
using engine::sdk::Store;

StoreKitDecorator& StoreKitDecorator::instance() {
    static StoreKitDecorator _instance;
    return _instance;
}

const std::vector<ProductDefinition>& StoreKitDecorator::catalogue() {
    // The same store id on both phone stores.
    static const std::vector<ProductDefinition> packs = {
        {"BeadPack_1", ProductType::Consumable, "velmora.beadpack_1"},
        {"BeadPack_2", ProductType::Consumable, "velmora.beadpack_2"},
        {"BeadPack_3", ProductType::Consumable, "velmora.beadpack_3"},
        {"BeadPack_4", ProductType::Consumable, "velmora.beadpack_4"},
    };
    return packs;
}

void StoreKitDecorator::initialize() {
    Log::Info("StoreKitDecorator::initialize()");
    Store::Initialize(this, catalogue());
    Store::AttachToEngine();
}

std::string StoreKitDecorator::getProductLocalizedPrice(const std::string& productIdentifier) const {
    Log::Info("getProductLocalizedPrice(): " + productIdentifier);
    // Both catalogue() calls return the same static vector, so begin and end belong together.
    const bool listed = std::any_of(catalogue().begin(), catalogue().end(),
                                    [&](const ProductDefinition& d) { return d.id == productIdentifier; });
    if (_controller == nullptr || !listed) return {};
    const Product* product = _controller->WithId(productIdentifier);
    return product != nullptr ? product->localizedPriceString : std::string();
}

void StoreKitDecorator::purchase(const std::string& productIdentifier, int amount) {
    Log::Info("purchase(): productIdentifier=" + productIdentifier);
    // A second tap is dropped without an event. Letting it through would overwrite the product and
    // amount that the running purchase is matched against.
    if (_purchaseInProgress) return;
    if (_controller == nullptr) {
        // Nothing could ever answer, and the flag would stay set for good.
        Log::Warning("purchase(): the store is not initialised");
        onPurchaseEvent.Invoke(false, "", 0, nullptr);
        return;
    }
    // The state is set before the store is called, so an outcome reported from inside
    // InitiatePurchase still finds its purchase running.
    _purchaseInProgress = true;
    _amount = amount;
    _purchaseProduct = productIdentifier;
    _controller->InitiatePurchase(productIdentifier);
}

void StoreKitDecorator::OnInitialized(engine::sdk::StoreController& controller,
                                      engine::sdk::StoreExtensions& extensions) {
    Log::Info("StoreKitDecorator::OnInitialized()");
    // Kept as a plain pointer, not owned: the controller must outlive its use here. A non-null
    // value is also what isInitialized() reports.
    _controller = &controller;
    _extensions = &extensions;
    _extensions->RegisterDeferredListener([this](const Product& product) { OnPurchaseDeferred(product); });
    Log::Info("Available items: " + std::to_string(controller.products().size()));
    for (const auto& p : controller.products()) {
        if (!p.availableToPurchase) continue;
        char price[32];
        std::snprintf(price, sizeof price, "%.2f", p.localizedPrice);
        Log::Info(p.localizedTitle + "-" + p.isoCurrencyCode + "-" + price + "-" + p.localizedPriceString);
    }
}

void StoreKitDecorator::OnInitializeFailed(engine::sdk::InitializationFailureReason reason) {
    AnalyticsDecorator::instance().error(std::string("OnInitializeFailed(): ") + ReasonName(reason));
}

void StoreKitDecorator::OnPurchaseFailed(const Product&, engine::sdk::PurchaseFailureReason reason) {
    AnalyticsDecorator::instance().warning(std::string("OnPurchaseFailed(): ") + ReasonName(reason));
    // The running state is cleared before listeners are called, so a handler can start another
    // purchase at once without being turned away by the in-progress check.
    _purchaseInProgress = false;
    _purchaseProduct.clear();
    onPurchaseEvent.Invoke(false, "", 0, nullptr);
}

void StoreKitDecorator::OnPurchaseDeferred(const Product& product) {
    Log::Info("OnDeferred: " + product.definition.id);
    // A deferral for some other product leaves the running purchase untouched.
    if (!_purchaseInProgress || product.definition.id != _purchaseProduct) return;
    _purchaseInProgress = false;
    _purchaseProduct.clear();
    onPurchaseEvent.Invoke(false, "", 0, nullptr);
}

void StoreKitDecorator::OnPurchaseSucceeded(const Product& product) {
    const std::string& id = product.definition.id;
    // Only the purchase that is running is this tap's; anything else arrived without a buyer waiting.
    if (!_purchaseInProgress || id != _purchaseProduct) {
        // Example: BeadPack_2 is running and a success for BeadPack_1 arrives. BeadPack_1 is kept
        // as unclaimed, no event is raised, and BeadPack_2 goes on waiting for its own outcome.
        keepUnclaimed(id);
        return;
    }
    _purchaseInProgress = false;
    _purchaseProduct.clear();
    // _amount is the value given to purchase(), since the store's product is only used for its id.
    // A listener that throws is reported to analytics but still counts as heard, so the purchase
    // is confirmed below.
    const int heard = onPurchaseEvent.Invoke(true, id, _amount, [](const std::string& what) {
        AnalyticsDecorator::instance().error("onPurchaseEvent: " + what);
    });
    if (heard == 0) {
        keepUnclaimed(id);
        return;
    }
    // Confirming consumes the purchase, so it comes after the listeners have run. The controller
    // cannot be null here, because purchase() sets the in-progress flag only when there is one.
    _controller->ConfirmPendingPurchase(id);
}

void StoreKitDecorator::keepUnclaimed(const std::string& productIdentifier) {
    Log::Warning("Unclaimed purchase: " + productIdentifier);
    AnalyticsDecorator::instance().warning("Unclaimed purchase: " + productIdentifier);
    // Duplicates are kept on purpose of counting: two unclaimed deliveries of one pack make two
    // entries.
    _unclaimed.push_back(productIdentifier);
}

bool StoreKitDecorator::completeUnclaimed(const std::string& productIdentifier) {
    // Finds the oldest entry with this id, so one call settles one delivery. If BeadPack_1 was
    // kept twice, it takes two calls to settle both.
    const auto it = std::find(_unclaimed.begin(), _unclaimed.end(), productIdentifier);
    if (it == _unclaimed.end() || _controller == nullptr) return false;
    _unclaimed.erase(it);
    _controller->ConfirmPendingPurchase(productIdentifier);
    return true;
}

}  // namespace velmora
