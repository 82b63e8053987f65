#pragma once
#include <string>
#include <vector>

#include "engine/sdk/store/StoreListener.h"
#include "engine/sdk/store/StoreTypes.h"
#include "services/store/PurchaseEvent.h"

namespace velmora {

/// The game's wrapper over the in-app store: the catalogue of four bead packs, their localised prices and one
/// purchase at a time, reported through onPurchaseEvent. A success that no subscriber hears (a purchase pending
/// from an earlier run, a late approval, a bank that has closed) is not consumed: it is kept as unclaimed for
/// whoever credits it, and the store delivers it again at the next start. Main thread.
class StoreKitDecorator : public engine::sdk::StoreListener {
public:
    static StoreKitDecorator& instance();

    /// A separate wrapper (tests; the game uses instance()).
    StoreKitDecorator() = default;
    StoreKitDecorator(const StoreKitDecorator&) = delete;
    StoreKitDecorator& operator=(const StoreKitDecorator&) = delete;

    /// The bead packs: product ids "BeadPack_1".."BeadPack_4", consumables.
    static const std::vector<engine::sdk::ProductDefinition>& catalogue();

    bool isInitialized() const { return _controller != nullptr; }
    bool isPurchaseInProgress() const { return _purchaseInProgress; }

    void initialize();
    /// Empty before initialisation and for an id outside the catalogue.
    std::string getProductLocalizedPrice(const std::string& productIdentifier) const;
    void purchase(const std::string& productIdentifier, int amount);

    /// Successful purchases nobody has credited yet, oldest first.
    const std::vector<std::string>& unclaimedPurchases() const { return _unclaimed; }
    /// Called once the purchase has been credited; the store then consumes it. False when none is unclaimed.
    bool completeUnclaimed(const std::string& productIdentifier);

    /// (success, product id, amount): (true, id, the amount given to purchase) or (false, "", 0).
    PurchaseEvent onPurchaseEvent;

    void OnInitialized(engine::sdk::StoreController& controller, engine::sdk::StoreExtensions& extensions) override;
    void OnInitializeFailed(engine::sdk::InitializationFailureReason reason) override;
    void OnPurchaseSucceeded(const engine::sdk::Product& product) override;
    void OnPurchaseFailed(const engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason) override;

    /// The store put the purchase on hold for approval (Apple's ask-to-buy). It ends the running purchase
    /// like any other outcome: subscribers hear a failure, and an approval arriving later is kept as an
    /// unclaimed purchase for the bank to credit.
    void OnPurchaseDeferred(const engine::sdk::Product& product);

private:
    void keepUnclaimed(const std::string& productIdentifier);

    engine::sdk::StoreController* _controller = nullptr;
    engine::sdk::StoreExtensions* _extensions = nullptr;
    int _amount = 0;
    bool _purchaseInProgress = false;
    std::string _purchaseProduct;
    std::vector<std::string> _unclaimed;
};

}  // namespace velmora
