/*
 * Turns the two kinds of failure reason into fixed texts named after their enumerators; the
 * strings are literals, so callers need not free them.
 */
#include "engine/sdk/store/StoreTypes.h"

namespace engine::sdk {

const char* ReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, for instance one cast from an integer. A
    // new enumerator needs its own case above, or it ends up here too.
    return "Unknown";
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

}  // namespace engine::sdk
