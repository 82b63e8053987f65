#pragma once
#include <functional>

#include "engine/sdk/store/StoreTypes.h"

namespace engine::sdk {

/// Platform extras: on Apple stores, a purchase may wait for approval ("deferred") before it succeeds.
class StoreExtensions {
public:
    void RegisterDeferredListener(std::function<void(const Product&)> listener) { deferred_ = std::move(listener); }
    void NotifyDeferred(const Product& product) const {
        if (deferred_) deferred_(product);
    }

private:
    std::function<void(const Product&)> deferred_;
};

}  // namespace engine::sdk
