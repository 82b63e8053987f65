#pragma once
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/sdk/ads/AdTypes.h"

namespace engine::sdk {

/// One interstitial ad of the stand-in network for one unit id. Events are raised on the main thread while the
/// network's clock advances; none after Destroy() or the object's end.
class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    Event<AdLoadedArgs> OnAdLoaded;
    Event<std::string> OnAdFailedToLoad;
    Event<> OnAdOpening;
    Event<> OnAdClosed;
    Event<> OnAdLeavingApplication;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    /// Covers the screen until the countdown ends; does nothing unless loaded.
    void Show();
    /// Stops every later event.
    void Destroy();

    const std::string& unitId() const { return unitId_; }

private:
    std::string unitId_;
    bool loaded_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace engine::sdk
