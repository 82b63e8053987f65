#pragma once
#include <string>
#include <vector>

#include "engine/sdk/store/StoreTypes.h"

namespace engine::sdk {

/// The initialised store: its products, purchases and confirmations. Owned by Store.
class StoreController {
public:
    const std::vector<Product>& products() const { return products_; }
    /// nullptr for an id outside the catalogue.
    const Product* WithId(const std::string& id) const;
    void InitiatePurchase(const std::string& id);
    /// The purchase is credited: the consumable is used up and no longer delivered again.
    void ConfirmPendingPurchase(const std::string& id);

private:
    friend class Store;
    std::vector<Product> products_;
};

}  // namespace engine::sdk
