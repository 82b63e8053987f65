/*
 * Finds products by id and passes purchases and confirmations on to Store, which holds the
 * schedule and the pending file.
 */
#include "engine/sdk/store/StoreController.h"

#include "engine/sdk/store/Store.h"

namespace engine::sdk {

// The pointer refers into products_, which the next successful initialisation refills.
const Product* StoreController::WithId(const std::string& id) const {
    for (const auto& p : products_)
        if (p.definition.id == id) return &p;
    return nullptr;
}

void StoreController::InitiatePurchase(const std::string& id) { Store::purchase(id); }

void StoreController::ConfirmPendingPurchase(const std::string& id) { Store::confirm(id); }

}  // namespace engine::sdk
