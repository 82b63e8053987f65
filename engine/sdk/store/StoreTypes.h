#pragma once
#include <string>

namespace engine::sdk {

enum class ProductType { Consumable, NonConsumable, Subscription };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason { PurchasingUnavailable, ProductUnavailable, UserCancelled, PaymentDeclined, Unknown };

const char* ReasonName(InitializationFailureReason reason);
const char* ReasonName(PurchaseFailureReason reason);

/// A product the game declares: its own id, its type and its id on the platform's store.
struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
    std::string storeId;
};

/// A product as the store knows it, with the texts of the player's storefront.
struct Product {
    ProductDefinition definition;
    bool availableToPurchase = true;
    std::string localizedTitle;
    std::string isoCurrencyCode;
    double localizedPrice = 0;
    std::string localizedPriceString;
};

}  // namespace engine::sdk
