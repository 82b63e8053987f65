/*
 * Translates the "store.*" settings into a script for Store and formats the price texts shown for
 * its products. Words are matched exactly, and an unknown one selects the last branch of its
 * choice, such as Success for the purchase outcome.
 */
#include "engine/sdk/store/StoreScript.h"

#include <cstdio>

#include "engine/platform/InstallSettings.h"

namespace engine::sdk {

StoreScript StoreScript::FromSettings() {
    StoreScript s;
    // Only "failed" makes initialisation fail; any other word lets it succeed.
    s.initSucceeds = InstallSettings::Get("store.init", "ok") != "failed";
    const std::string reason = InstallSettings::Get("store.initFailReason", "PurchasingUnavailable");
    s.initFailReason = reason == "NoProductsAvailable" ? InitializationFailureReason::NoProductsAvailable
                       : reason == "AppNotKnown"       ? InitializationFailureReason::AppNotKnown
                                                       : InitializationFailureReason::PurchasingUnavailable;
    const std::string purchase = InstallSettings::Get("store.purchase", "success");
    s.purchase = purchase == "failed"      ? Purchase::Failed
                 : purchase == "cancelled" ? Purchase::Cancelled
                 : purchase == "deferred"  ? Purchase::Deferred
                                           : Purchase::Success;
    s.delay = InstallSettings::GetFloat("store.delay", s.delay);
    s.currency = InstallSettings::Get("store.currency", s.currency);
    s.prices = InstallSettings::Get("store.prices", s.prices);
    s.title = InstallSettings::Get("store.title", s.title);
    return s;
}

// Rounds to two decimals and does no grouping of thousands: 1234.5 becomes "1234,50 €" for EUR,
// "$1234.50" for USD and "1234.50 CHF" for CHF, which has no branch of its own.
std::string StoreScript::PriceText(double price, const std::string& currency) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", price);
    std::string text = number;
    if (currency == "EUR") {
        text.replace(text.find('.'), 1, ",");
        return text + " \u20ac";
    }
    if (currency == "USD") return "$" + text;
    if (currency == "GBP") return "\u00a3" + text;
    return text + " " + currency;
}

}  // namespace engine::sdk
