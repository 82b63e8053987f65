#pragma once
#include <string>

#include "engine/sdk/store/StoreTypes.h"

namespace engine::sdk {

/// What the store stand-in does, from the settings "store.*":
/// store.init "ok" | "failed", store.initFailReason (a reason name), store.purchase "success" | "failed" |
/// "cancelled" | "deferred", store.delay (seconds), store.currency (ISO code), store.prices (comma-separated,
/// one per declared product in order), store.title (prefix of the titles).
struct StoreScript {
    enum class Purchase { Success, Failed, Cancelled, Deferred };
    bool initSucceeds = true;
    InitializationFailureReason initFailReason = InitializationFailureReason::PurchasingUnavailable;
    Purchase purchase = Purchase::Success;
    float delay = 0.5f;
    std::string currency = "EUR";
    std::string prices = "0.99,4.99,9.99,19.99";
    std::string title = "Beads";

    static StoreScript FromSettings();
    /// The storefront's price text: "0,99 €", "$0.99", "£0.99", else "0.99 CODE".
    static std::string PriceText(double price, const std::string& currency);
};

}  // namespace engine::sdk
