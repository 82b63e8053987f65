#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/sdk/store/StoreController.h"
#include "engine/sdk/store/StoreExtensions.h"
#include "engine/sdk/store/StoreListener.h"
#include "engine/sdk/store/StoreScript.h"

namespace engine::sdk {

/// The in-app store stand-in. Runs on unscaled time (a purchase sheet works over a paused game): attached
/// to an engine it advances every frame; tests may advance it by hand. Purchases that succeeded and were not
/// confirmed are kept in "store-pending.json" in the data folder and delivered again after the next
/// initialisation. Main thread.
class Store {
public:
    static StoreScript& script();

    /// Answers the listener after the script's delay. The listener must outlive the store's use.
    static void Initialize(StoreListener* listener, std::vector<ProductDefinition> products);
    static bool isInitialized();

    static void Advance(float seconds);
    static void AttachToEngine();

    /// Ids of purchases bought and not yet confirmed, oldest first (what the file holds).
    static std::vector<std::string> pendingPurchases();
    /// Every confirmation received, in order (tests).
    static const std::vector<std::string>& confirmations();

    /// Tests: forgets the listener, schedule and confirmations and reads the script again (the file stays,
    /// as it would on a restart).
    static void Reset();

private:
    friend class StoreController;
    static void purchase(const std::string& id);
    static void confirm(const std::string& id);
};

}  // namespace engine::sdk
