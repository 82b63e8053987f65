#pragma once
#include "engine/sdk/store/StoreTypes.h"

namespace engine::sdk {

class StoreController;
class StoreExtensions;

/// Receives the store's answers, on the main thread. A successful purchase stays pending until the
/// controller is told it is complete; pending purchases are delivered again at the next initialisation.
class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnPurchaseSucceeded(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

}  // namespace engine::sdk
